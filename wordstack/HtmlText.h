// Decoding of HTML character entities in texts taken from answer pages.
#pragma once

#include <string>
#include <string_view>

namespace HtmlText {
// Decodes named (&amp; &lt; &gt; &quot; &apos; &nbsp;) and numeric (&#39; &#x27;) entities to UTF-8; anything
// else is kept as written.
std::string Decode(std::string_view text);
// Removes white space (space, tab, line breaks, no-break space) at both ends.
std::string_view Trim(std::string_view text);
}  // namespace HtmlText
