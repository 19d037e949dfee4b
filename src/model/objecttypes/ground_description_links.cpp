/*
 * Holds the one link set that all callers share by reference.
 */
#include "model/objecttypes/ground_description_links.h"

TGroundDescriptionLinks& GroundDescriptionLinks() {
  static TGroundDescriptionLinks links;
  return links;
}
