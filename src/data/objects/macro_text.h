#pragma once
// A text whose "$" references are replaced one by one: plain text, or an RTF text
// addressed by the positions of its plain text so that the formatting around a
// replaced reference stays.

#include <QString>
#include <memory>

#include "framework/classes/vardok_rtf.h"

// The text being expanded: plain text or the RTF holder, addressed by positions of
// the plain text.
class TMacroText {
 public:
  TMacroText(const QString& AMacro, bool AAsRTF) : FAsRTF(AAsRTF) {
    if (FAsRTF) {
      FRTF = std::make_unique<TVardokRTF>();
      FRTF->SetRTFString(AMacro);
      FPlain = FRTF->PlainText();
    } else {
      FPlain = AMacro;
    }
  }
  const QString& Plain() const { return FPlain; }
  void Replace(qsizetype APos, qsizetype ALength, const QString& AValue) {
    if (FAsRTF) {
      FRTF->ReplaceText(FPlain.mid(APos, ALength), AValue, qint32(APos), qint32(ALength), rtfso_MatchCase);
      FPlain = FRTF->PlainText();
    } else {
      FPlain.replace(APos, ALength, AValue);
    }
  }
  void ReplaceAll(const QString& ASearch, const QString& AValue) {
    if (FAsRTF) {
      if (FPlain.contains(ASearch)) FRTF->ReplaceAll(ASearch, AValue);
      FPlain = FRTF->PlainText();
    } else if (ASearch.size() == 1) {
      // A single character needs no text search set up.
      if (FPlain.contains(ASearch.at(0))) FPlain.replace(ASearch.at(0), AValue);
    } else if (FPlain.contains(ASearch)) {
      // Most texts hold none; the search is cheaper than setting up a replacement.
      FPlain.replace(ASearch, AValue);
    }
  }
  QString Result() const { return FAsRTF ? FRTF->RTFString() : FPlain; }

 private:
  bool FAsRTF;
  QString FPlain;
  std::unique_ptr<TVardokRTF> FRTF;
};
