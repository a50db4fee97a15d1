#include "styles/YKeywordSet27.h"

#include "raster/YBlendModeNames.h"

static_assert(YKeywordSet27::GetCount() == YBlendModeLast + 1, "one name per blend mode");

const YKeywordSet27& GetBlendModeKeywords()
{
    static const YKeywordSet27 names(YBlendModeNames);
    return names;
}
