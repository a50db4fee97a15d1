/*
 * Adds the embedded style bytes to the global resource library under one name. The registry lock
 * spans both the check and the add, so two threads cannot both find the item absent.
 */
#include "styles/YBuiltInStyle.h"

#include "core/YScopedLock.h"
#include "data/YGlobals.h"
#include "styles/YBuiltInStyleData.h"

const YString& GetBuiltInStyleItemName()
{
    static const YString name = YString::Literal("ystyle");
    return name;
}

void RegisterBuiltInStyle()
{
    YGlobals& globals = YGlobals::Get();
    YScopedLock held(globals.GetRegistryLock());
    YResourceLibrary& library = globals.GetResourceLibrary();
    if (!library.HasResource(GetBuiltInStyleItemName()))
        library.AddResource(GetBuiltInStyleItemName(), BuiltInStyleBytes, BuiltInStyleByteCount, true);
}
