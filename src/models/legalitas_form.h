#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/legalitas.h"
#include "utils/form_body.h"

namespace lotwise {

// The rules of the legal paper form: one type's paper of one unit (single mode) or of several
// units at once (bulk mode), what it starts with, when it may save, the entries it sends and the
// texts of its confirmation and activity entry.

// What the form holds. In bulk mode a value left none keeps each unit's own.
struct IsianBerkas {
    std::optional<StatusBerkas> status;
    QString nomor; // single mode only
    QString keterangan;
    std::optional<QDate> aju;
    std::optional<QDate> selesai;
    // The user changed the date field (picked or cleared a date).
    bool ajuDiubah = false;
    bool selesaiDiubah = false;
};

namespace form_berkas {

// Single mode: the row's state, number, note and dates (none when unreadable); bulk mode: all
// none and empty.
IsianBerkas awal(const QList<BerkasUnit> &rows);
// Sets the state; in single mode choosing tersedia while the finishing date is empty sets it to
// `hariIni` (bulk mode never fills a date).
void pilihStatus(IsianBerkas &isi, const QList<BerkasUnit> &rows, std::optional<StatusBerkas> status,
                 const QDate &hariIni);
// Single mode always; bulk mode when a state is chosen, a date set or a note typed (trimmed).
bool adaPerubahan(const QList<BerkasUnit> &rows, const IsianBerkas &isi);
// One entry per row, in order. Single mode sends every value of the form: the number and note
// trimmed, and a date left empty is cleared, except a stored date this client cannot read (not
// before 1990, not in a form it knows) that the user did not touch: that one goes back as
// received, so that opening and saving a paper never erases what Kavera holds. Bulk mode sends
// the state, dates and note only where given.
QList<FormBody> items(const QList<BerkasUnit> &rows, const IsianBerkas &isi);

// "Ubah <label>" or "Ubah <label> <n> Unit".
QString judul(const QList<BerkasUnit> &rows, const JenisDokumen &jenis);
// Single mode the customer (or "Belum terjual") and the block; bulk mode the blocks of the
// first 8 rows, with ", …" after them when there are more.
QString subjudul(const QList<BerkasUnit> &rows);
// The changes named by the bulk confirmation: the state upper-cased, the dates set (bulk mode),
// "keterangan baru" (bulk mode).
QStringList perubahan(const QList<BerkasUnit> &rows, const IsianBerkas &isi);
// The confirmation's text.
QString teksKonfirmasi(const QList<BerkasUnit> &rows, const JenisDokumen &jenis, const IsianBerkas &isi);
// The activity entry's detail: the label, the unit text, the state and (single mode) the number.
QString detail(const QList<BerkasUnit> &rows, const JenisDokumen &jenis, const IsianBerkas &isi);

} // namespace form_berkas

} // namespace lotwise
