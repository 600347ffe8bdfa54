#pragma once

#include <string>
#include <string_view>

// The entity reference that stands for c in markup: &amp; &lt; &gt; &quot;, and &apos; when
// apostrophes are escaped too (XML attributes may be single-quoted; the report's are all
// double-quoted); "" when c stands for itself. The one table of entities of both the report's
// HTML and the pictures' XML.
std::string_view MarkupEntity(char32_t c, bool apostrophe);

// 8-bit text from the user's data as UTF-8 XML character data, safe both between tags and inside
// a double- or single-quoted attribute. Text that is already valid UTF-8 is kept as it is (data
// files written on this system); any other text is read byte by byte as the Western Windows code
// page, a superset of Latin-1 (data files from the classic desktop). Characters that XML 1.0 does
// not allow (control characters, including tab and line breaks, which a picture label cannot show
// either) become U+FFFD; & < > " ' become entity references. Every byte sequence gives well-formed
// XML.
std::string XmlText(std::string_view bytes);
