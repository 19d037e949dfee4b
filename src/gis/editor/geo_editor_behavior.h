#pragma once
// The display settings of the editor's work layers as a small persistent tree kept per
// user: the line, the knot markers and the midpoint markers, each a display set of a
// size, a Windows colour (0x00BBGGRR) and a visibility. A set that was not loaded takes
// the defaults of its owner (markers 8 in red, midpoints 6 in $00FF22, the line 2 in
// $EE0000).

#include <QString>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TVClass_GeoEditor_DisplaySet : public TV_Vardok {
  VARDOK_CLASS(TVClass_GeoEditor_DisplaySet, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }

  quint8 Size() const { return GetPVByte(1); }
  void SetSize(quint8 V) { SetPVByte(1, V); }
  qint32 Color() const { return GetPVInt32(2); }
  void SetColor(qint32 V) { SetPVInt32(2, V); }
  bool Visible() const { return GetPVBoolean(3); }
  void SetVisible(bool V) { SetPVBoolean(3, V); }
  // True when the size came from a stored tree.
  bool WasLoaded() const { return FWasLoaded; }

 private:
  bool FWasLoaded = false;
};

class TVClass_GeoEditor_Line : public TV_Vardok {
  VARDOK_CLASS(TVClass_GeoEditor_Line, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 12; }
  TVClass_GeoEditor_DisplaySet* GeoEditor_DisplaySet() const;
};

class TVClass_GeoEditor_Marker : public TV_Vardok {
  VARDOK_CLASS(TVClass_GeoEditor_Marker, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 97; }
  TVClass_GeoEditor_DisplaySet* GeoEditor_DisplaySet() const;
};

class TVClass_GeoEditor_VirtualMarker : public TV_Vardok {
  VARDOK_CLASS(TVClass_GeoEditor_VirtualMarker, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 247; }
  TVClass_GeoEditor_DisplaySet* GeoEditor_DisplaySet() const;
};

// What the editor's styling reads: the three owners of display sets.
class IEditorProperties {
 public:
  virtual ~IEditorProperties() = default;
  virtual TVClass_GeoEditor_Line* GeoEditor_Line() const = 0;
  virtual TVClass_GeoEditor_Marker* GeoEditor_Marker() const = 0;
  virtual TVClass_GeoEditor_VirtualMarker* GeoEditor_VirtualMarker() const = 0;
};

class TVClass_GeoEditor_Behavior : public TV_Vardok, public IEditorProperties {
  VARDOK_CLASS(TVClass_GeoEditor_Behavior, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 35; }

  TVClass_GeoEditor_Line* GeoEditor_Line() const override;
  TVClass_GeoEditor_Marker* GeoEditor_Marker() const override;
  TVClass_GeoEditor_VirtualMarker* GeoEditor_VirtualMarker() const override;
};
