// Rich text (RTF) values as stored in fields: the plain text and the
// replacement of the text. Input: mode byte (bit 0: remove line feeds),
// replacement text, RTF text.
#include "framework/classes/vardok_rtf.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString text = in.Text();
  const QString rtf = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    RTFToPlainText(rtf, mode & 1);
    RTFReplacePlainText(rtf, text);
  });
}
