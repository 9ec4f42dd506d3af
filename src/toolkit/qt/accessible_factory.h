// How screen readers see the window's own widgets where Qt's defaults say too little: the link
// labels as links, the main window as a dialog named by its title.
#pragma once

namespace velmora {

// Installs the factory ahead of Qt's own; call once the QApplication exists, as that installs
// Qt's, and before any window is made, as Qt keeps an object's first interface.
void InstallAccessibleFactory();

}  // namespace velmora
