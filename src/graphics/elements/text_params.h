#pragma once
// A drawn text (TVClass_TextOut) is its parameters, its font and its frame.
// TVClass_TextParams: the text of a drawn text with its translations, its wrapping
// and the options of its macro expansion. The stored text (property 1) is the text
// of the current user-interface language; the translations hold one text per
// language, and reading takes the interface language with its fallbacks once any
// translation exists.
//
// It sits with the elements, above the primitives: it needs the translations and
// the RTF holder of the core classes.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/text_options.h"

class TVClass_LocalizeStrings;
class TVClass_Line;
class TVClass_Font;

class TVClass_TextParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_TextParams, TV_Vardok)

 public:
  void InitProperties() override;
  // Texts of older files gain the entry of the current language.
  void AfterInitProperties() override;
  // "Text macro" inside a variable text, else "Text".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 202; }
  QString GetRTFText() const override { return Text(); }
  void SetRTFText(const QString& V) override { SetText(V); }
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;
  // The nearest parent graphic element, else the nearest site plan; none without.
  void* GetFrameInfoHandler() override;

  // Line breaks are single carriage returns.
  QString Text() const;
  // Also the current language's translation (none for an empty text).
  void SetText(const QString& V);
  quint8 Translation() const { return GetPVByte(2); }
  void SetTranslation(quint8 V) { SetPVByte(2, V); }
  bool WordBreak() const { return GetPVBoolean(3); }
  void SetWordBreak(bool V) { SetPVBoolean(3, V); }
  qint32 WordBreakBy() const { return GetPVInt32(4); }
  void SetWordBreakBy(qint32 V) { SetPVInt32(4, V); }
  bool IgnoreDBBackSlash() const { return GetPVBoolean(5); }
  void SetIgnoreDBBackSlash(bool V) { SetPVBoolean(5, V); }
  bool ReplaceDBBackSlash() const { return GetPVBoolean(6); }
  void SetReplaceDBBackSlash(bool V) { SetPVBoolean(6, V); }
  bool AllowQuickConfig() const { return GetPVBoolean(7); }
  void SetAllowQuickConfig(bool V) { SetPVBoolean(7, V); }
  bool AsRTF() const { return GetPVBoolean(8); }
  void SetAsRTF(bool V) { SetPVBoolean(8, V); }
  bool IgnoreUnknownFields() const { return GetPVBoolean(9); }
  void SetIgnoreUnknownFields(bool V) { SetPVBoolean(9, V); }
  TVClass_LocalizeStrings* Text_LocalizeStrings() const;

  // The text without RTF; writing it into an RTF text keeps the RTF around it.
  QString PlainText() const;
  void SetPlainText(const QString& V);
  // The text with carriage return and line feed, for edit controls; written back with
  // trailing blanks and line breaks trimmed and single carriage returns.
  QString UIEditText() const;
  void SetUIEditText(const QString& V);
  // The language of the macro expansion (Translation, else DefaultTRC) and its options.
  void PrepareTranslationParams(quint8 DefaultTRC, qint32& ResultTranslateLanguage,
                                TSVO_TransOpts& TransOptions) const;

 private:
  // True while the properties are declared: the initial text is no translation yet.
  bool FInInitStructure = false;
};

// Which editor frame edits a text.
class TVFrame_VarTextMacro : public TVClass_TextParams {
  VARDOK_CLASS(TVFrame_VarTextMacro, TVClass_TextParams)
};
class TVFrame_RTFVarTextMacro : public TVClass_TextParams {
  VARDOK_CLASS(TVFrame_RTFVarTextMacro, TVClass_TextParams)
};
class TVFrame_RTFSimpleText : public TVClass_TextParams {
  VARDOK_CLASS(TVFrame_RTFSimpleText, TVClass_TextParams)
};

// The line under a text, the border around it and its four margins.
class TVClass_TextFrame : public TV_Vardok {
  VARDOK_CLASS(TVClass_TextFrame, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 31; }
  quint16 GetClassChangeMsg() const override { return 201; }

  TVClass_Line* TextLine() const;
  TVClass_Line* TextBorder() const;
  quint16 TopMargin() const { return GetPVWord16(3); }
  void SetTopMargin(quint16 V) { SetPVWord16(3, V); }
  quint16 BottomMargin() const { return GetPVWord16(4); }
  void SetBottomMargin(quint16 V) { SetPVWord16(4, V); }
  quint16 LeftMargin() const { return GetPVWord16(5); }
  void SetLeftMargin(quint16 V) { SetPVWord16(5, V); }
  quint16 RightMargin() const { return GetPVWord16(6); }
  void SetRightMargin(quint16 V) { SetPVWord16(6, V); }
  void SetMargins(quint16 Left, quint16 Top, quint16 Right, quint16 Bottom);
};

// A drawn text: its parameters, its font and its frame.
class TVClass_TextOut : public TV_Vardok {
  VARDOK_CLASS(TVClass_TextOut, TV_Vardok)

 public:
  void InitProperties() override;
  // Texts of older Russian files are decoded again with their font's stored set.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }
  // Copying and pasting go to the text element around the text output.
  void CopyToClipboard() override;
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;

  TVClass_TextParams* TextParams() const;
  TVClass_Font* Font() const;
  TVClass_TextFrame* TextFrame() const;
  // The nearest simple text element, else the nearest variable text element; none without.
  TV_Vardok* CopyToClipboardClass() const;
};
