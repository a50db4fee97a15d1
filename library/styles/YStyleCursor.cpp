/*
 * The destructor goes through Clear, so both ways release the attachments before the image.
 */
#include "styles/YStyleCursor.h"

YStyleCursor::~YStyleCursor()
{
    Clear();
}

void YStyleCursor::Clear()
{
    GetAttachments().Clear();
    image.reset();
}
