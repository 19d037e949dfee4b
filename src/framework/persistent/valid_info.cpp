#include "framework/persistent/valid_info.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "core/messages.h"
#include "framework/persistent/tv_vardok.h"

void TDictionaryQueryRestriction::Clear() {
  ClassNodes.clear();
  CodeStartsWith.clear();
  InputCategory.clear();
  InputCategoryName.clear();
  InputCategoryWarning = false;
  EmptyClass = false;
}

void TDictionaryQueryRestriction::Assign(const TDictionaryQueryRestriction& Source) {
  ClassNodes = Source.ClassNodes;
  CodeStartsWith = Source.CodeStartsWith;
  InputCategory = Source.InputCategory;
  InputCategoryName = Source.InputCategoryName;
  EmptyClass = Source.EmptyClass;
}

void TTV_ValidInfo::Clear() {
  InFieldIndex = -1;
  InFieldLongName.clear();
  InFieldMaxLen = 0;
  InFieldDictionary.clear();
  InFieldDictionaryRestriction.Clear();
  InFieldLayerSEP1 = false;
  InFieldLayerSEP1Dict = 2;
  InLayerValidType = rt_standard;
  InLayerSubLayer = false;
  InLayerTop = 0;
  InLayerBottom = 0;
  InLayerFieldData.clear();
  MaskPageIdx = 0;
  MaskEntryIdx = 0;
  CheckReadOnlyFields = false;
  WithShowMessage = true;
  ShowF1Text = false;
  IsValid = true;
  InvalidEmpty = false;
  InvalidClass = nullptr;
  ErrorMessage.clear();
  ErrorStart = 0;
  ErrorLength = 0;
  ErrorNumber = 0;
  ErrorNumber2 = 0;
  ErrorChar = QChar();
  ErrorNode = 0;
  ErrorRelNode = nullptr;
  ErrorExtInfo.clear();
}

TV_Vardok* TTV_ValidInfo::FindVisibleInvalidClass() const {
  return InvalidClass ? InvalidClass->TreeViewUI_FindVisibleClass() : nullptr;
}

QString TTV_ValidInfo::ValidMessageByErrorNumber() const {
  if (ErrorNumber <= 0 || ErrorNumber > 0xFFFF) return QString();
  const auto id = static_cast<quint16>(ErrorNumber);
  if (id == 1855) return GetMsgTextFmt(id, {QString(ErrorChar)});
  if (id == 8894) return GetMsgTextFmt(id, {InFieldMaxLen});
  return GetMsgText(id);
}

// ---- Validation walk ----------------------------------------------------------------------

namespace {
bool ExamineValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo, bool Recursive) {
  ValidInfo->InvalidClass = AClass;
  if (!AClass->ClassIsValid(AClass, ValidInfo)) return false;
  if (!Recursive) return true;
  for (qint32 i = 0; i < AClass->Count(); ++i)
    if (auto* child = dynamic_cast<TV_Vardok*>(AClass->At(i)))
      if (!ExamineValid(child, ValidInfo, true)) return false;
  return true;
}
}  // namespace

bool TV_Vardok::CheckClassValid(TTV_ValidInfo* ValidInfo, bool Recursive) {
  ValidInfo->Clear();
  return ExamineValid(this, ValidInfo, Recursive);
}

// ---- Spell findings ---------------------------------------------------------------------------

void TVardokEditSpellChecker::DrawSpellElements(QPainter* ACanvas, const QRect& TextUnderlineBounds) const {
  if (!ACanvas) return;
  const QFontMetrics metrics(ACanvas->font());
  // The right edge as the bounds' exclusive border.
  const int right = TextUnderlineBounds.left() + TextUnderlineBounds.width();
  const int y = TextUnderlineBounds.top() + 1;
  for (qint32 i = 0; i < FSpellElements.Count(); ++i) {
    const TSpellElement* e = FSpellElements.At(i);
    const int x1 = TextUnderlineBounds.left() + metrics.horizontalAdvance(FContent.left(qMax(0, e->ErrorPosition)));
    if (x1 >= right) continue;
    const int x2 = qMin(x1 + metrics.horizontalAdvance(e->ErrorString), right);
    const QColor color = e->ErrorType == mispct_Error ? QColor(255, 0, 0) : QColor(75, 172, 198);
    const QPen previous = ACanvas->pen();
    ACanvas->setPen(QPen(color, 1, Qt::SolidLine));
    // The end point itself stays blank, as with a line drawn to it on a device context.
    if (x2 > x1) ACanvas->drawLine(x1, y, x2 - 1, y);
    ACanvas->setPen(previous);
  }
}
