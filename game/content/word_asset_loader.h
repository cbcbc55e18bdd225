#pragma once
// The words of praise and their timings (assets/ui/cheerful_words.json). A word list that is missing, empty or
// holds no text is refused with a message naming the file and key, and the built-in list takes its place, so a
// perfect shift always has a word to show.
#include "game/content/asset_file.h"
#include "game/ui/cheerful_words_popup.h"

namespace zarnok {

CheerfulWords::WordAsset loadWordAsset(const AssetFile& a);

}  // namespace zarnok
