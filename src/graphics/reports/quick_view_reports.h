#pragma once
// The quick-view settings of reports: the limit list of a list comparison and the
// measurement program (and data type) of laboratory reports, list comparisons and report
// statistics. The report element fills them from its report and takes changes back.

#include <QString>

#include "model/links/quick_view_element.h"

class TVClass_QVC_ListComparison : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_ListComparison, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_ListComparison)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(3685); }
  QString GetUserClassName() const override { return GetMsgText(6186); }
  qint32 GetImageIndex() const override { return 131; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString ListGroup() const { return GetPVString(1); }
  void SetListGroup(const QString& V) { SetPVString(1, V); }
  QString Listname() const { return GetPVString(2); }
  void SetListname(const QString& V) { SetPVString(2, V); }
  // The list comparison's data type, so that the offered lists can be restricted to it
  // (not stored).
  QString DataType;
};

class TVClass_QVC_MesProgram : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_MesProgram, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_MesProgram)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override { SetHelpClassID(8483); }
  QString GetUserClassName() const override { return GetMsgText(6124); }
  qint32 GetImageIndex() const override { return 390; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString DatType() const { return GetPVString(1); }
  void SetDatType(const QString& V) { SetPVString(1, V); }
  QString MesProgram() const { return GetPVString(2); }
  void SetMesProgram(const QString& V) { SetPVString(2, V); }
  // Whether the data type may be chosen as well: not for list comparisons (not stored).
  bool WithDatTypeSelect = true;
};
