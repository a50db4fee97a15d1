#include "graphics/YContentBitmap.h"

YBitmap& YContentBitmap::Show(YItemContentRef& content, int32_t width, int32_t height)
{
    YItemContent& record = *content.GetForWriting();
    auto* owned = new YContentBitmap;
    owned->bitmap.SetSize(width, height);
    record.SetAttachment(owned, true);
    record.contentFlags |= YItemContent::HasImage;
    record.imageKind = YItemContent::ImageCallback;
    record.imageCallback = &Resolve;
    record.imageBitmap = nullptr;
    return owned->bitmap;
}

YBitmap* YContentBitmap::Find(const YItemContentRef& content)
{
    const YItemContent* record = content.Get();
    if (!record || !record->OwnsAttachment())
        return nullptr;
    auto* owned = dynamic_cast<YContentBitmap*>(record->GetAttachment());
    return owned ? &owned->bitmap : nullptr;
}
