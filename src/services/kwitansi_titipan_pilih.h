#pragma once

// Which receipt a deposit payment gets. The KWL project keeps a special ROW deposit for some of
// its blocks, whose receipt has a fixed letterhead of its own; every other deposit payment gets
// the standard receipt with its project's letterhead and receiving account.
//
//   const DataKwitansi d = kwitansiTitipan(bayar, QStringLiteral("UANG TITIPAN"), logo, proyek, rekening,
//                                          proyekPilihan);

#include <QByteArray>
#include <QString>

#include <optional>

#include "models/master.h"
#include "models/titipan.h"
#include "services/kwitansi.h"

namespace lotwise {

// The receipt data of one deposit payment of kind `jenis`, given what the receipt action found
// (the project record, the receiving account and the logo, each possibly none). The project
// code and name are the record's, else those of `pilihan` (the page's chosen project), missing
// ones empty. In the KWL project (titipan_qmt::proyekKwl) a block with a ROW fee
// (titipan_qmt::blokTitipanQmt of sprop_blok) gets DataKwitansi::titipanQmt, which uses none of
// the three; every other payment gets DataKwitansi::titipan.
DataKwitansi kwitansiTitipan(const PembayaranTitipan &bayar, const QString &jenis,
                             const std::optional<QByteArray> &logo, const std::optional<Proyek> &proyek,
                             const std::optional<Rekening> &rekening, const std::optional<Proyek> &pilihan);

} // namespace lotwise
