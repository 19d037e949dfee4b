#pragma once
// Texts stored with a Russian font in 8-bit form are decoded again once the font is
// known; the text's translation entry follows.

class TVClass_Font;
class TVClass_TextParams;

void CheckTextParamsCyrillic(TVClass_TextParams* AParams, const TVClass_Font* AFont);
