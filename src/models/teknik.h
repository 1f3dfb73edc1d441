#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "models/baris.h"

namespace lotwise {

// The construction progress of a project's units as Kavera's progress report gives it
// (Ctrl_3015_progres_pekerjaan_unit/get_all): per unit its overall progress, last update, tags
// and work items. Nothing here does input or output, and nothing fails on any input.

// The construction state of a unit, in this order.
enum class StatusBangun { belum, proses, selesai };

// "Belum mulai", "Dalam pembangunan", "Selesai 100%".
QString labelStatusBangun(StatusBangun s);

// One work item of a unit, condensed from all its progress entries (the latest one speaks).
struct PekerjaanUnit {
    QString id;                   // prop_krj_id, trimmed
    QString nama;                 // prop_krj_nm, else "Pekerjaan <id>"
    double bobot = 0;             // prop_krj_bbt: share of the unit's total, percent
    double progres = 0;           // prog2_persen: progress of this work, percent
    double nilai = 0;             // prog2_real: contribution to the unit's progress, points
    std::optional<QDate> tanggal; // prog2_tgl of the latest entry; none before 1990 or unreadable
    QString mandor;               // sup_nm of that entry: "-" reads as "", blanks squeezed
    QString spk;                  // po_no of that entry: "-" reads as ""
    int jumlahUpdate = 1;         // how many entries the work has

    bool operator==(const PekerjaanUnit &) const = default;
};

// A tag of a unit in the construction view.
struct TagUnit {
    QString judul;               // never empty
    std::optional<QColor> warna; // tag_color as six hexadecimal digits (warnaHex), else none

    bool operator==(const TagUnit &) const = default;
};

// The order of two digit texts by their value, without limit on their length (a run of 25
// digits neither overflows nor falls back to text); a text that is not all digits counts as 0.
// Negative, zero or positive.
int bandingAngkaTeks(const QString &a, const QString &b);

// One unit of the progress report, wrapping its row as received. The work items, foreman,
// work order and tags are worked out at their first use and then kept.
class ProgresUnit {
public:
    ProgresUnit() = default;
    explicit ProgresUnit(Baris baris)
        : _baris(std::move(baris))
    {
    }

    const Baris &baris() const { return _baris; }
    // Any text of the row, trimmed: the screens read sprop_cluster this way.
    QString teks(std::string_view kunci) const;

    QString propId() const;               // prop_id
    QString blok() const;                 // sprop_blok
    QString tipe() const;                 // sprop_type
    std::optional<QDate> tanggal() const; // prog_tgl; none when absent, unreadable or before 1990
    double progres() const;               // prog_real, percent, not clamped; 0 when not numeric
    StatusBangun status() const;          // selesai from 100, proses above 0, else belum
    // Whole days from the last update to `hariIni` (negative for a date to come); none without
    // a date.
    std::optional<qint64> hariSejakUpdate(const QDate &hariIni = QDate::currentDate()) const;
    // The row names a real unit: prop_id neither "" nor "0", and a block.
    bool valid() const;

    // The work items of items, one per work id, sorted by the id's number.
    const QList<PekerjaanUnit> &pekerjaan() const;
    // The foreman of the most recently updated work item that has one, or "".
    const QString &mandor() const;
    // The last work-order number of the sorted work items, or "".
    const QString &spk() const;
    // The tags of tags_list with a title, in order.
    const QList<TagUnit> &tags() const;
    // Block, cluster, type, foreman, work order and tag titles, lower case.
    QString teksCari() const;

private:
    struct Turunan {
        QList<PekerjaanUnit> pekerjaan;
        QString mandor;
        QString spk;
    };
    const Turunan &_turunan() const;

    Baris _baris;
    mutable std::optional<Turunan> _hitung;
    mutable std::optional<QList<TagUnit>> _tags;
    // Read once: the date's local-time conversion and the search text are asked on every redraw.
    mutable std::optional<std::optional<QDate>> _tanggal;
    mutable std::optional<QString> _cari;
    mutable std::optional<double> _progres;
};

} // namespace lotwise
