/*
 * Stores a drawn text with its translations, font and frame, and converts it for edit controls,
 * RTF and the clipboard. The text lives twice, in property 1 and in the translation list, and Text
 * reads the list as soon as it has an entry, so a writer must serve both. SetText does so except
 * while InitProperties runs; AfterInitProperties then fills an empty list from property 1.
 * TVClass_TextOut joins the parts, lets the font decode the text again after loading, and hands
 * clipboard work to the surrounding text element.
 */
#include "graphics/elements/text_params.h"
#include "graphics/elements/text_params_cyrillic.h"

#include "framework/classes/localize_strings.h"
#include "framework/classes/vardok_rtf.h"
#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The indices are shared with InitProperties and the header accessors. The three TVFrame classes
// at the end declare no properties of their own; GetFrameClass returns them as markers for the
// editor frame.
VARDOK_IMPLEMENT_CLASS(TVClass_TextParams, TV_Vardok, 165,
                       {1, "Text", "TV_PropertyString"},
                       {2, "Translation", "TV_PropertyByte"},
                       {3, "WordBreak", "TV_PropertyBoolean"},
                       {4, "WordBreakBy", "TV_PropertyInt32"},
                       {5, "IgnoreDBBackSlash", "TV_PropertyBoolean"},
                       {6, "ReplaceDBBackSlash", "TV_PropertyBoolean"},
                       {7, "AllowQuickConfig", "TV_PropertyBoolean"},
                       {8, "AsRTF", "TV_PropertyBoolean"},
                       {9, "IgnoreUnknownFields", "TV_PropertyBoolean"},
                       {10, "Text_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_TextFrame, TV_Vardok, 727,
                       {1, "TextLine", "TVClass_Line"},
                       {2, "TextBorder", "TVClass_Line"},
                       {3, "TopMargin", "TV_PropertyWord16"},
                       {4, "BottomMargin", "TV_PropertyWord16"},
                       {5, "LeftMargin", "TV_PropertyWord16"},
                       {6, "RightMargin", "TV_PropertyWord16"})
VARDOK_IMPLEMENT_CLASS(TVClass_TextOut, TV_Vardok, 191,
                       {1, "TextParams", "TVClass_TextParams"},
                       {2, "Font", "TVClass_Font"},
                       {3, "TextFrame", "TVClass_TextFrame"})
VARDOK_IMPLEMENT_CLASS(TVFrame_VarTextMacro, TVClass_TextParams, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_RTFVarTextMacro, TVClass_TextParams, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_RTFSimpleText, TVClass_TextParams, 0)

namespace {
// Parents named by id: their classes live above the elements.
enum : qint32 { kDrawTextID = 166, kDrawVarTextID = 209, kSectionSceneID = 221, kSitePlanSceneID = 296, kSitePlanID = 299 };
}  // namespace

void TVClass_TextParams::InitProperties() {
  inherited::InitProperties();
  // Keeps SetText away from the translations, which are declared last, as property 10. The initial
  // text therefore reaches property 1 only.
  FInInitStructure = true;
  if (InitProperty<TV_PropertyString>(1)) SetText(GetMsgText(1008));
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyByte>(3);
  if (InitProperty<TV_PropertyInt32>(4)) SetWordBreakBy(500);
  // Properties 5 to 9 are the boolean options; none of them gets an explicit default here.
  for (qint32 i = 5; i <= 9; ++i) InitProperty<TV_PropertyByte>(i);
  InitVardokClass<TVClass_LocalizeStrings>(10, 1);
  FInInitStructure = false;
}

void TVClass_TextParams::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* texts = Text_LocalizeStrings();
  const QString stored = GetPVString(1);
  // Fills the list only when it is empty, so existing translations are never overwritten by
  // property 1. An empty stored text adds no entry.
  if (texts && !stored.isEmpty() && texts->Count() == 0) texts->SetUIString(stored);
}

// Uses the same parent test as GetImageIndex, so name and icon change together. Message 1008 is
// also the initial text of a new object.
QString TVClass_TextParams::GetUserClassName() const {
  return GetMsgText(HasAsParent(kDrawVarTextID) ? 1142 : 1008);
}

qint32 TVClass_TextParams::GetImageIndex() const { return HasAsParent(kDrawVarTextID) ? 50 : 34; }

// The first match wins: a text with both the site plan scene and a variable text as parents gets
// TVFrame_VarTextMacro, not the RTF variant.
TV_VardokClass TVClass_TextParams::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (HasAsParent(kSitePlanSceneID)) return TVFrame_VarTextMacro::StaticClass();
  if (HasAsParent(kDrawVarTextID) || HasAsParent(kSectionSceneID)) return TVFrame_RTFVarTextMacro::StaticClass();
  if (HasAsParent(kDrawTextID)) return TVFrame_RTFSimpleText::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

// Both results are TV_Vardok pointers before they turn into void*, so a caller has to cast back to
// TV_Vardok* first.
void* TVClass_TextParams::GetFrameInfoHandler() {
  if (TV_Vardok* element = GetParentClass(TVClass_GraphicElementar::StaticClass())) return element;
  return GetParentClass(kSitePlanID);
}

TVClass_LocalizeStrings* TVClass_TextParams::Text_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(10);
}

// Once the list has an entry, property 1 no longer shows through; code that changes only the
// property has no visible effect on this result.
QString TVClass_TextParams::Text() const {
  const TVClass_LocalizeStrings* texts = Text_LocalizeStrings();
  if (texts && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return GetPVString(1);
}

void TVClass_TextParams::SetText(const QString& V) {
  SetPVString(1, V);
  if (FInInitStructure) return;
  if (TVClass_LocalizeStrings* texts = Text_LocalizeStrings()) texts->SetUIString(V);
}

QString TVClass_TextParams::PlainText() const {
  if (!AsRTF()) return Text();
  TVardokRTF rtf;
  rtf.SetRTFString(Text());
  return rtf.PlainText();
}

// For RTF the present text is loaded first, because its formatting is the shell into which the new
// plain text goes. Both the reading and the writing use the current interface language.
void TVClass_TextParams::SetPlainText(const QString& V) {
  if (!AsRTF()) {
    SetText(V);
    return;
  }
  TVardokRTF rtf;
  rtf.SetRTFString(Text());
  rtf.SetPlainText(V);
  SetText(rtf.RTFString());
}

QString TVClass_TextParams::UIEditText() const {
  QString s = Text();
  // Expects single carriage returns in the stored text: "a\rb" becomes "a\r\nb". The replacement
  // works on the local copy, so the stored text stays as it is.
  return s.replace(QStringLiteral("\r"), QStringLiteral("\r\n"));
}

void TVClass_TextParams::SetUIEditText(const QString& V) {
  // Cuts characters up to and including the space from the end, which covers tabs and line breaks;
  // leading blanks stay. "a\r\nb \r\n" is stored as "a\rb", and a text of blanks alone becomes
  // empty.
  qsizetype n = V.size();
  while (n > 0 && V[n - 1].unicode() <= u' ') --n;
  SetText(V.left(n).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
}

void TVClass_TextParams::PrepareTranslationParams(quint8 DefaultTRC, qint32& ResultTranslateLanguage,
                                                  TSVO_TransOpts& TransOptions) const {
  // A Translation of 0 means that the text has no language of its own.
  ResultTranslateLanguage = Translation() != 0 ? Translation() : DefaultTRC;
  // The assignment drops options the caller had set before; the three flags below only add to this
  // start value.
  TransOptions = {to_UseChar13};
  if (IgnoreDBBackSlash()) TransOptions.Include(to_DBBackSlashTag);
  if (ReplaceDBBackSlash()) TransOptions.Include(to_DBFieldCharSpace);
  if (IgnoreUnknownFields()) TransOptions.Include(to_IgnoreUnknownFields);
}

void TVClass_TextFrame::InitProperties() {
  inherited::InitProperties();
  // A new frame draws no lines; loaded lines keep their stored style.
  if (InitVardokClass<TVClass_Line>(1)) TextLine()->SetStyle(0);
  if (InitVardokClass<TVClass_Line>(2)) TextBorder()->SetStyle(0);
  for (qint32 i = 3; i <= 6; ++i) InitProperty<TV_PropertyWord16>(i);
}

QString TVClass_TextFrame::GetUserClassName() const { return GetMsgText(1030); }

TVClass_Line* TVClass_TextFrame::TextLine() const { return GetObjectAs<TVClass_Line>(1); }
TVClass_Line* TVClass_TextFrame::TextBorder() const { return GetObjectAs<TVClass_Line>(2); }

// The arguments run left, top, right, bottom, while the properties run top, bottom, left, right.
// All four have the same type, so the compiler does not notice swapped values.
void TVClass_TextFrame::SetMargins(quint16 Left, quint16 Top, quint16 Right, quint16 Bottom) {
  SetLeftMargin(Left);
  SetTopMargin(Top);
  SetRightMargin(Right);
  SetBottomMargin(Bottom);
}

void TVClass_TextOut::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TextParams>(1, 1);
  InitVardokClass<TVClass_Font>(2, 2);
  InitVardokClass<TVClass_TextFrame>(3, 3);
}

void TVClass_TextOut::AfterInitProperties() {
  // Must come before the Cyrillic check, which looks for the entry that the loading step of the
  // parameters has made from property 1.
  inherited::AfterInitProperties();
  CheckTextParamsCyrillic(TextParams(), Font());
}

// Does nothing when either part is missing or when the font leaves property 1 unchanged.
void CheckTextParamsCyrillic(TVClass_TextParams* params, const TVClass_Font* font) {
  if (!params || !font) return;
  // Reads the property directly, since Text could return a translation instead. This old value is
  // the key for finding the affected entries below, so it has to be taken before the font rewrites
  // the property.
  const QString before = params->GetPVString(1);
  font->CheckCyrillicProperty(params, 1);
  const QString after = params->GetPVString(1);
  if (after == before) return;
  // The parameters entered the text as it was first decoded as their language's
  // translation (their own after-load step ran first): that entry takes the text again.
  if (TVClass_LocalizeStrings* texts = params->Text_LocalizeStrings())
    for (qint32 i = 0; i < texts->Count(); ++i)
      if (TVClass_LocalizeString* item = texts->StringItem(i); item && item->Content() == before)
        item->SetContent(after);
}

QString TVClass_TextOut::GetUserClassName() const { return GetMsgText(2494); }

TVClass_TextParams* TVClass_TextOut::TextParams() const { return GetObjectAs<TVClass_TextParams>(1); }
TVClass_Font* TVClass_TextOut::Font() const { return GetObjectAs<TVClass_Font>(2); }
TVClass_TextFrame* TVClass_TextOut::TextFrame() const { return GetObjectAs<TVClass_TextFrame>(3); }

// A simple text element takes precedence over a variable text element when both are parents.
TV_Vardok* TVClass_TextOut::CopyToClipboardClass() const {
  if (TV_Vardok* text = GetParentClass(kDrawTextID)) return text;
  return GetParentClass(kDrawVarTextID);
}

void TVClass_TextOut::CopyToClipboard() {
  if (TV_Vardok* element = CopyToClipboardClass()) element->CopyToClipboard();
}

void TVClass_TextOut::GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) {
  inherited::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  // Offers pasting only when the clipboard holds exactly the class of the surrounding element; a
  // derived class does not match.
  if (TV_Vardok* element = CopyToClipboardClass(); element && element->ClassType() == ClipboardClass)
    ClipboardInfo.ClipboardInfo.Include(tclpo_PasteClass);
}

// Repeats the class test of GetClipboardInfo, so a paste with another option, another class or no
// surrounding element changes nothing. The element, not this text output, takes over the content.
void TVClass_TextOut::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_PasteClass || !ClipClass) return;
  TV_Vardok* element = CopyToClipboardClass();
  if (element && element->ClassType() == ClipClass->ClassType()) element->ExecutePasteFromClipboard(ClipClass, InsertOption);
}
