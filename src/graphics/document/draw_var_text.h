#pragma once
// TVClass_DrawVarText: a text whose content is a macro expanded for the object the
// element is bound to (an object of its frame, else the graphic's database object).
// The text element it derives from measures, wraps and draws the result; this kind
// decides the result, whether it shows on the screen only ("?" for a blank result),
// its portal condition colour, and reads and writes the print page start number kept
// in the macro.

#include <QString>
#include <QtGlobal>

#include "graphics/elements/draw_text.h"

class TVClass_GraphicObjectLink;
class TVClass_VLConditionLinks;
class TVClass_LinkMapItems;

class TVClass_DrawVarText : public TVClass_DrawText {
  VARDOK_CLASS(TVClass_DrawVarText, TVClass_DrawText)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 50; }
  QString GetObjName() const override;
  TVClass_GraphicObjectLink* GraphicObjectLink() const override;
  TVClass_VLConditionLinks* ConditionLinks() const override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, QStringList* AList) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  void PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) override;
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_DoPropChange(TV_Vardok* AConfig) override;
  // Whether the last expanded text held a quick-view selector reference.
  bool QView_SelectorParamChange(TV_Vardok* ASelector) override;
  // The editor's lists: the object link's queries, a portal-link setting's quick-view
  // names; the parameter tree of the bound object for the text, else the link's.
  QString TabList_GetInfoHint(qint32 APropID) override;
  void TabList_AddListItems(TV_Vardok* APropVardok, qint32 APropID, QStringList& AList) override;
  bool BuildParameterTree(TV_Vardok* APropVardok, qint32 APropID, TVClass_VardokTree* ATree,
                          QString& AInfoHint) override;

  void GetOutPutText(bool ForDrawToDevice) override;
  qint32 GetConditionFontColor() override;
  // A backslash becomes a line break; the characters 16 and 17 carry literal backslashes.
  void FinalFormatOutPutText();
  // The print page start number of the macro ("$%PRNBLATT@n$" or "$%PRNPAGE@n$"): read
  // (1 when there is none or it is no number) or, with ASet, written.
  qint32 GetSetPrnActPage(qint32 APageNumber, bool ASet);

  TVClass_VLLinkParams* VLLinkParams = nullptr;
  qint32 ConditionFontColor = 0;

 private:
  void SetScreenOnlyPlaceholder();
  // Empty after trimming; of an RTF text its plain text.
  bool IsBlankResult(const QString& AText) const;
  // The general-data pass, the data-source query's first row, then the general data
  // again with calculations; a blank result ends the passes.
  QString TranslateForObject(const TVClass_LoadedVardokObject* AObject, const QString& AText, const QString& AObjectID,
                             bool AIsMesPoint);
};
