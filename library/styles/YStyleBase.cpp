#include "styles/YStyleBase.h"

#include "core/YException.h"
#include "data/YModule.h"

YStyleBase::~YStyleBase() = default;

YString YStyleBase::GetStyleFolder()
{
    if (!styleFolder.IsEmpty())
        return styleFolder;
    return YModule::GetDataPath_Global(YString::Literal("YStyles"));
}

YStyleInterface* YStyleBase::Clone()
{
    throw YException(YString(), YString::Literal("Service \"Clone style\" is not implemented."), 1);
}
