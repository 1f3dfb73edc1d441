#include "uji.h"

#include "services/local_store.h"

namespace lotwise::uji {

FolderDataUji::FolderDataUji() { aturDirektoriDataUji(_dir.path()); }
FolderDataUji::~FolderDataUji() { aturDirektoriDataUji(QString()); }

}  // namespace lotwise::uji
