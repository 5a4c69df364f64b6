/*
 * Fills the shared upgrade steps from the table asset's rows.
 */
#include "data/CarUpgradeInfo.h"

#include "data/TableLoader.h"

namespace wm {

CarUpgradeInfoTable::CarUpgradeInfoTable() : CarUpgradeInfoTable(LoadRowsLogged<CarUpgradeTableData>()) {}

}  // namespace wm
