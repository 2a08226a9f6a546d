#include "foundation/islamic_regions.h"

namespace kelm {

bool IsIslamicRegion(TUserFiscalRegion region) {
  switch (region) {
    case usrRegionEmirates: case usrRegionYemen: case usrRegionIran: case usrRegionQatar: case usrRegionIraq:
    case usrRegionAlgeria: case usrRegionSaudiArabia: case usrRegionJordan: case usrRegionKuwait:
      return true;
    default:
      return false;
  }
}

}  // namespace kelm
