#pragma once
// Stored grid views: the user's arrangement of a data grid (columns shown, their order
// and width, grouping, sorting, footer summaries, the active and the recently used
// filters, header labels), held per relation in a user-view object stored as a file of
// its own. The view without a name is the automatic one.

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVardokStringList;

enum TVardokCxSortOrder : quint8 { gcx_soNone = 0, gcx_soAscending = 1, gcx_soDescending = 2 };
enum TVardokCxSummaryKind : quint8 {
  gcx_skNone = 0,
  gcx_skSum = 1,
  gcx_skMin = 2,
  gcx_skMax = 3,
  gcx_skCount = 4,
  gcx_skAverage = 5,
};

class TVClass_VardokCxColumn : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCxColumn, TV_Vardok)

 public:
  void InitProperties() override;
  // The column's position: the columns are sorted by it after loading.
  TVardokVariant GetSortValue() const override;

  QString FieldName() const { return GetPVString(1); }
  void SetFieldName(const QString& V) { SetPVString(1, V); }
  qint32 ColIndex() const { return GetPVInt32(2); }
  void SetColIndex(qint32 V) { SetPVInt32(2, V); }
  bool Visible() const { return GetPVBoolean(3); }
  void SetVisible(bool V) { SetPVBoolean(3, V); }
  // -1: not set (also for the group and sort index).
  qint32 Width() const { return GetPVInt32(4); }
  void SetWidth(qint32 V) { SetPVInt32(4, V); }
  qint32 GroupIndex() const { return GetPVInt32(5); }
  void SetGroupIndex(qint32 V) { SetPVInt32(5, V); }
  // A stored value outside the enumeration reads as none.
  TVardokCxSortOrder GetSortOrder() const;
  void SetSortOrder(TVardokCxSortOrder V) { SetPVByte(6, V); }
  qint32 SortIndex() const { return GetPVInt32(7); }
  void SetSortIndex(qint32 V) { SetPVInt32(7, V); }
  TVardokCxSummaryKind GetFooterSummaryKind() const;
  void SetFooterSummaryKind(TVardokCxSummaryKind V) { SetPVByte(8, V); }
  QString UserEditUnitSymbol() const { return GetPVString(9); }
  void SetUserEditUnitSymbol(const QString& V) { SetPVString(9, V); }
  quint8 UserEditUnitDecimals() const { return GetPVByte(10); }
  void SetUserEditUnitDecimals(quint8 V) { SetPVByte(10, V); }
};

class TVClass_VardokCxColumns : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCxColumns, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void AfterTVLoad() override;

  TVClass_VardokCxColumn* Column(qint32 Index) const;
  TVClass_VardokCxColumn* AddColumn(const QString& AFieldName);
};

class TVClass_VardokCxFilter : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCxFilter, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VardokCxFilter)

 public:
  void InitProperties() override;
  QString FilterHex() const { return GetPVString(1); }
  void SetFilterHex(const QString& V) { SetPVString(1, V); }
  QString FilterText() const { return GetPVString(2); }
  void SetFilterText(const QString& V) { SetPVString(2, V); }
};

class TVClass_VardokCxFilters : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCxFilters, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_VardokCxView : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCxView, TV_Vardok)

 public:
  void InitProperties() override;

  QString ViewName() const { return GetPVString(1); }
  void SetViewName(const QString& V) { SetPVString(1, V); }
  TVClass_VardokCxColumns* GetColumns() const { return GetObjectAs<TVClass_VardokCxColumns>(2); }
  TVClass_VardokCxFilter* GetFilter() const { return GetObjectAs<TVClass_VardokCxFilter>(3); }
  bool FilterActive() const { return GetPVBoolean(4); }
  void SetFilterActive(bool V) { SetPVBoolean(4, V); }
  TVClass_VardokCxFilters* GetMRUFilters() const { return GetObjectAs<TVClass_VardokCxFilters>(5); }
  bool FooterVisible() const { return GetPVBoolean(6); }
  void SetFooterVisible(bool V) { SetPVBoolean(6, V); }
  bool GroupByBoxVisible() const { return GetPVBoolean(7); }
  void SetGroupByBoxVisible(bool V) { SetPVBoolean(7, V); }
  bool ShortNamesInHeader() const { return GetPVBoolean(8); }
  void SetShortNamesInHeader(bool V) { SetPVBoolean(8, V); }
  bool FieldUnitsInHeader() const { return GetPVBoolean(9); }
  void SetFieldUnitsInHeader(bool V) { SetPVBoolean(9, V); }

  bool GetIsAutoSaveUserView() const { return ViewName().isEmpty(); }
  QString GetGUIViewName() const;
  QString GetHeaderNamesMenuCaption() const;
  QString GetHeaderUnitsMenuCaption() const;
  // Everything but the name and the two header switches back to its default.
  void Reset();
};

class TVClass_VardokCxViews : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCxViews, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VardokCxView* View(qint32 Index) const;
  // The list cleared, then each view's display name with the view attached; the
  // automatic view only when asked for.
  void GetViewNames(TVardokStringList& AList, bool AWithAutomaticView) const;
};

class TVClass_VardokCxUserView : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VardokCxUserView, TV_Vardok)

 public:
  void InitProperties() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  QString RelationName() const { return GetPVString(1); }
  void SetRelationName(const QString& V) { SetPVString(1, V); }
  TVClass_VardokCxViews* GetViews() const { return GetObjectAs<TVClass_VardokCxViews>(2); }
  QString LastView() const { return GetPVString(3); }
  void SetLastView(const QString& V) { SetPVString(3, V); }

  // Names are compared ignoring case.
  TVClass_VardokCxView* FindView(const QString& AName) const;
  void DeleteView(const QString& AName);
  // The automatic view, appended when missing.
  TVClass_VardokCxView* DefaultViewNeeded();
  // The view named LastView, else the automatic view (made when missing).
  TVClass_VardokCxView* ViewNeeded();
  // The named view, appended when missing; an empty name is the automatic view.
  TVClass_VardokCxView* ViewNeeded(const QString& AName);
};
