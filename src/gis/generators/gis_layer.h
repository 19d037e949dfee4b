#pragma once
// A layer of the GIS kernel read from a file; the map subsystem derives its layer
// kinds from it. Owners free layers through this base.

class TGISLayer {
 public:
  virtual ~TGISLayer() = default;
};
