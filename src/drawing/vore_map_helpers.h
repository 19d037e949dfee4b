#pragma once
// What a prepared map document hands the layout it is drawn in: the legend it filled for the
// layout and the overlay control that made pictures for the objects in view (each nil until
// made). The maps implement it, so the sections reach them without including them.

class TVardokVORELegend;
class TVardokVOREOverlayHelper;

class IVardokVOREMapHelpers {
 public:
  virtual TVardokVORELegend* MapLegendHelper() const = 0;
  virtual TVardokVOREOverlayHelper* MapOverlayHelper() const = 0;

 protected:
  ~IVardokVOREMapHelpers() = default;
};
