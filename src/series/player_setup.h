#pragma once

#include <string>
#include <string_view>

namespace flickvane {

// Where a text comes from: as the host sent it (a page, or a packed script
// unpacked here), or the script engine's page text, in which the engine has
// already resolved the character references.
enum class SetupText { AsSent, Rendered };

// The video address of a player set-up in text, for hosts whose pages do not
// carry a profile's exact markers. Looks at the values of file:"...",
// file:'...', "file":"..." anywhere (a sources:[{file:...}] list included) and
// of src:"..." inside a sources:[...] list, in the order they stand, and takes
// the first http or https address of a video or a playlist: its path (before
// any query or fragment) ends in .mp4, .webm, .m3u8, .mpd or .flv, or its
// object names a video type (type:"video/mp4", "application/x-mpegURL" ...).
// Subtitle tracks, preview images and the like are passed over. The value's
// script escapes (\/ \u0026) are read; in text AsSent its character
// references (&amp;) are then resolved once. Empty when there is none.
// Linear in the text's size.
std::string VideoAddressInSetup(std::string_view text, SetupText kind);

// text with its character references (&amp; &lt; &gt; &quot; &apos; &nbsp;
// and numeric ones) resolved once, as a browser does for an attribute; any
// other "&" stays.
std::string ResolveCharacterReferences(std::string_view text);

}  // namespace flickvane
