#pragma once
// The records through which input checks exchange their questions and answers:
// the restriction of a dictionary lookup, the request and result of one
// validation (which field and limits, and what was found wrong and where), and
// the findings of a check of the text in an edit control. Validators of other
// subsystems fill them.

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "core/collections.h"

class QPainter;
class QRect;
class TV_Vardok;

// Narrows a dictionary lookup to the codes that are allowed.
class TDictionaryQueryRestriction {
 public:
  QString ClassNodes;
  QString CodeStartsWith;
  QString InputCategory;
  QString InputCategoryName;
  // Result: a found code lacks the input category (a warning, not an error).
  bool InputCategoryWarning = false;
  bool EmptyClass = false;

  void Clear();
  // Copies the four texts and EmptyClass; the warning, a result, stays.
  void Assign(const TDictionaryQueryRestriction& Source);
};

enum TTV_ValidLayerType : quint8 { rt_standard = 0, rt_sep3 = 1, rt_ka4 = 2 };

class TTV_ValidInfo {
 public:
  TTV_ValidInfo() { Clear(); }

  // ---- Request ----
  qint32 InFieldIndex = -1;
  QString InFieldLongName;
  qint32 InFieldMaxLen = 0;
  QString InFieldDictionary;
  TDictionaryQueryRestriction InFieldDictionaryRestriction;
  bool InFieldLayerSEP1 = false;
  qint32 InFieldLayerSEP1Dict = 2;
  TTV_ValidLayerType InLayerValidType = rt_standard;
  bool InLayerSubLayer = false;
  double InLayerTop = 0;
  double InLayerBottom = 0;
  QString InLayerFieldData;
  qint32 MaskPageIdx = 0;
  qint32 MaskEntryIdx = 0;
  bool CheckReadOnlyFields = false;
  bool WithShowMessage = true;
  // Not reset by Clear.
  bool IsWarning = false;
  bool ShowF1Text = false;

  // ---- Result ----
  bool IsValid = true;
  bool InvalidEmpty = false;
  TV_Vardok* InvalidClass = nullptr;  // not owned
  QString ErrorMessage;
  qint32 ErrorStart = 0;
  qint32 ErrorLength = 0;
  qint32 ErrorNumber = 0;
  qint32 ErrorNumber2 = 0;
  QChar ErrorChar;
  qint32 ErrorNode = 0;
  TV_Vardok* ErrorRelNode = nullptr;  // not owned
  QString ErrorExtInfo;

  // Every field to its default except IsWarning.
  void Clear();
  // InvalidClass or its nearest ancestor bound to a tree view; nil when none.
  TV_Vardok* FindVisibleInvalidClass() const;
  // The text of message ErrorNumber; 1855 takes ErrorChar and 8894 InFieldMaxLen.
  QString ValidMessageByErrorNumber() const;
};

// ---- Spell findings of an edit control -------------------------------------------------

enum TSpellErrorType : quint8 { mispct_Error = 0, mispct_InputCategoryWarning = 1 };

// One finding: where it starts (characters of the examined text before it), its
// kind and its text.
class TSpellElement : public TObject {
 public:
  TSpellElement(qint32 AErrorPosition, TSpellErrorType AErrorType, const QString& AErrorString)
      : ErrorPosition(AErrorPosition), ErrorType(AErrorType), ErrorString(AErrorString) {}

  qint32 ErrorPosition = 0;
  TSpellErrorType ErrorType = mispct_Error;
  QString ErrorString;
};

// The examined text of an edit control, its cursor position and the findings,
// which the checker owns.
class TVardokEditSpellChecker {
 public:
  QString FContent;
  qint32 FCursorPos = 0;
  TVardokObjectCollectionBase<TSpellElement> FSpellElements;

  const QString& Content() const { return FContent; }
  void SetContent(const QString& V) { FContent = V; }
  qint32 CursorPos() const { return FCursorPos; }
  void SetCursorPos(qint32 V) { FCursorPos = V; }
  const TVardokObjectCollectionBase<TSpellElement>& SpellElements() const { return FSpellElements; }

  // Underlines each finding one pixel below the top of the bounds with the
  // painter's current font: red for errors, blue-green for input-category
  // warnings, cut at the right border; findings that start at or right of it
  // are skipped.
  void DrawSpellElements(QPainter* ACanvas, const QRect& TextUnderlineBounds) const;
};

// The callback by which an edit control asks its owner to fill a checker.
using TV_EditSpellCheck = std::function<void(void* Sender, TVardokEditSpellChecker* EditSpellChecker)>;
