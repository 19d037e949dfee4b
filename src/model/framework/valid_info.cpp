/*
 * Keeps the state of one field check: the field and layer under test, display options, and the
 * error that was found. Clear puts the record back to a valid, error-free start and clears the
 * nested dictionary restriction with it. After a check, the record turns its error number into
 * message text and leads from its invalid object to the class shown in the tree view.
 */
#include "model/framework/valid_info.h"

#include "core/messages.h"
#include "model/framework/tv_vardok.h"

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

// Numbers outside 1 to 65535 give an empty string before the cast to 16 bits; 67391 would
// otherwise wrap to 1855 and show that message.
QString TTV_ValidInfo::ValidMessageByErrorNumber() const {
  if (ErrorNumber <= 0 || ErrorNumber > 0xFFFF) return QString();
  const auto id = static_cast<quint16>(ErrorNumber);
  if (id == 1855) return GetMsgTextFmt(id, {QString(ErrorChar)});
  if (id == 8894) return GetMsgTextFmt(id, {InFieldMaxLen});
  return GetMsgText(id);
}
