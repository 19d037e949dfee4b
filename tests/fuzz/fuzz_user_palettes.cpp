// User palette files: the current object form, the object form of version 2 with
// 8-bit texts and the record-by-record palettes of versions 0 and 1, each read as a
// stream and then asked for its entries. Input: the file's bytes.
#include "fuzz_common.h"
#include "graphics/elements/user_palette.h"
#include "drawing/graphic_sign.h"
#include "framework/persistent/collection_queries.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  fuzz::Run([&] {
    TVardokStream s(in.Rest());
    auto palette = TVClass_UserPalette::CreateRoot();
    palette->LoadVardokClassFromStream(s);
    for (TSignStyle style : {sbsUsrFill, sbsUsrLine, sbsUsrFont, sbsUsrSymb, sbsUsrColor}) {
      TVardokStringList names;
      palette->GetPaletteEntryNames(style, names);
      for (qint32 i = 0; i < palette->PaletteCount(style); ++i) (void)palette->GetEntryNameByIdx(style, i);
    }
    for (qint32 index : {0, 1, -1}) {
      SelectedPaletteEntryIndex = index;
      (void)palette->SelectedColor();
      (void)palette->SelectedLine();
      (void)palette->SelectedFont();
      (void)palette->SelectedSymbol();
      auto sign = TVClass_GraphicSign::CreateRoot();
      (void)palette->SelectedGraphicSignToSign(sign.get(), VLOT_DrawSymbol);
    }
    SelectedPaletteEntryIndex = 0;
  });
}
