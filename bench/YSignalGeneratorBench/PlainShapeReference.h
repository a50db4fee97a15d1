#pragma once

// The work of a plain shape rebuild as straight loops: a morph of two tables, the peak,
// the normalising gain and the guard points (out[-1] to out[n + 1] must exist).
void RenderPlainShapeReference(float* out, const float* a, const float* b, int n, float f);
