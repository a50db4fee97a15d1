// The vector bodies for SSE2, the base instruction set of x86-64, and the tables by body.
#include "platform/YVectorBodies.inl"

const YVectorBodies kVectorBodiesSse2 = kBodies;

const YVectorBodies& YVectorBodies::For(YSimdBody body)
{
    switch (body)
    {
    case YSimdBody::Avx512:
        return kVectorBodiesAvx512;
    case YSimdBody::Avx2:
        return kVectorBodiesAvx2;
    default:
        return kVectorBodiesSse2;
    }
}
