#pragma once
// Scripts the old engine's script encoder had made unreadable ("#@~^…^#~@" inside a script
// element whose language is "JScript.Encode" or "VBScript.Encode"), as the old engine read them:
// decoded, and the element's language named without ".Encode", so that the script runs where
// its language does.

#include <optional>
#include <string>
#include <string_view>

// `page` with every encoded block of its encoded scripts decoded; a page without any comes back
// as it is.
std::string DecodeEncodedScripts(std::string_view page);

// The script an encoded block ("#@~^", its length, the encoded text, its checksum, "^#~@")
// stands for; nothing where `block` is not one.
std::optional<std::string> DecodeScriptBlock(std::string_view block);
