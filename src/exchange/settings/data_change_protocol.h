#pragma once
// The data change protocol: per kind of change, the ";"-separated parameter names and
// their count.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

enum dcpType : quint8 { dcpAdd = 0, dcpChange = 1, dcpIgnore = 2, dcpDelete = 3, dcpError = 4 };

class TVClass_DataChangeProtocol : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataChangeProtocol, TV_Vardok)

 public:
  void InitProperties() override;

  // The ";"-separated names and the count of a kind; empty and 0 outside 0 to 4.
  QString ParameterList(qint32 AKind) const;
  qint16 ParameterCount(qint32 AKind) const;
  QString ParameterAdd() const { return ParameterList(dcpAdd); }
  QString ParameterChange() const { return ParameterList(dcpChange); }
  QString ParameterIgnore() const { return ParameterList(dcpIgnore); }
  QString ParameterDelete() const { return ParameterList(dcpDelete); }
  QString ParameterError() const { return ParameterList(dcpError); }

  // Appends the name to the kind's list (a name already there is added again) and
  // counts it; a kind outside 0 to 4 changes nothing.
  void AddParameter(qint32 AKind, const QString& AName);
  void Reset();
};
