#pragma once

namespace tovik {

// Qt Quick 6.4 does not tell screen readers that a disabled item is
// disabled. Installs, once, an interface factory tried before Qt's own that
// makes Qt's interface of every accessible item and adds the disabled state.
void installAccessibleStates();

}  // namespace tovik
