#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/legalitas.h"
#include "utils/form_body.h"

namespace lotwise {

// The facilities every unit gets (drain, electricity meter, water, road). Kavera keeps each as
// a legal paper of a document type named SALURAN, KWH, AIR or JALAN.
enum class JenisFasilitas { saluran, kwh, air, jalan };

namespace fasilitas {
// Every kind in its order.
const QList<JenisFasilitas> &semua();
// The document-type name of the kind: "SALURAN", "KWH", "AIR", "JALAN".
QString kode(JenisFasilitas jenis);
// "Saluran", "KWH Listrik", "Air", "Jalan".
QString label(JenisFasilitas jenis);
// The kind whose kode equals the name trimmed and upper-cased, exactly; none otherwise
// (" kwh " gives kwh, "KWH LISTRIK" none).
std::optional<JenisFasilitas> dari(const QString &nama);
// The text of the "present" choice: "Ada saluran", "Sudah diajukan / terpasang", "Ada jalan".
QString teksAda(JenisFasilitas jenis);
} // namespace fasilitas

// How far one facility of a unit is, in this order.
enum class TahapFasilitas { belum, proses, selesai };

namespace fasilitas {
// Every stage in its order.
const QList<TahapFasilitas> &semuaTahap();
// "Belum", "Proses", "Selesai".
QString labelTahap(TahapFasilitas tahap);
} // namespace fasilitas

// The stages of one unit's facilities; a kind without an entry counts as belum.
using TahapUnit = QMap<JenisFasilitas, TahapFasilitas>;
// The stages of every unit of a project, by unit id (sprop_id of the legal rows, which is
// prop_id of the construction rows).
using PetaFasilitas = QHash<QString, TahapUnit>;

// 2 points for each finished kind and 1 for each in process: 0 to 8; 0 without stages.
int skorFasilitas(const std::optional<TahapUnit> &tahap);
// Every kind at selesai; false without stages.
bool fasilitasLengkap(const std::optional<TahapUnit> &tahap);

// One facility of one unit, as loaded from its legal row or as edited. A plain record:
// fields hidden by the flags (everything of an absent facility, the completion date of an
// unfinished one) are kept but neither compared nor sent.
struct IsianFasilitas {
    bool ada = false;                    // present, or applied for
    QString nomor;                       // KWH customer id, PDAM water id
    QString ukuran;                      // size of a drain or road
    bool sumur = false;                  // water from a drilled well instead of PDAM
    std::optional<QDate> tanggalAju;     // applied for / installed
    bool selesai = false;                // finished
    std::optional<QDate> tanggalSelesai; // finished on

    // The entry read from a row of the kind's document type; the empty entry without a row.
    static IsianFasilitas dari(JenisFasilitas jenis, const std::optional<BerkasUnit> &row);

    // belum when not present, else selesai when finished, else proses.
    TahapFasilitas tahap() const;
    // The save entry for the row (BerkasUnit::item: the row's other fields sent back as they
    // came). Switching a facility off sends empty note, number, dates and status.
    FormBody item(JenisFasilitas jenis, const BerkasUnit &row) const;
    // The first rule the entry breaks, as the message to show; none when it is valid.
    std::optional<QString> galat(JenisFasilitas jenis) const;
    // One line for the activity log, e.g. "KWH Listrik ID 5510 proses".
    QString ringkas(JenisFasilitas jenis) const;
    // Equal as far as the flags show: trimmed texts, dates only where shown.
    bool samaDengan(const IsianFasilitas &lain) const;
};

} // namespace lotwise
