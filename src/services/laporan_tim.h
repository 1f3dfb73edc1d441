#pragma once

// The staff follow-up report of one project for today: the day's duties of each division, built
// from the home data of the day, and whether each is followed up, read from the follow-up notes
// at the moment it is asked (so a report on screen follows every new note).

#include <QList>
#include <QPair>
#include <QString>

#include <QCoroTask>

#include "services/tindak_lanjut.h"

namespace lotwise {

class KaveraApi;

// One duty.
struct ItemLaporan {
    QString kunci; // follow-up key
    QString jenis; // follow-up group: penjualan, bf, um, telat, akad, bank, belum, kontrak, legal
    QString judul;
    QString sub;
};

// The icon of a section (the screen maps it to a picture).
enum class IkonBagian { kasir, uang, dompet, jam, salaman, bank, daftarTambah, dokumen, lencana };

// One section of the report.
struct BagianLaporan {
    QString divisi; // "Kasir", "Admin KPR" or "Legal"
    QString judul;
    IkonBagian ikon = IkonBagian::kasir;
    QList<ItemLaporan> item;
    bool hanyaInfo = false;
    QString ringkasan;
    QString kosong;

    // Worked out from the notes as they are now (TindakLanjutStore::hariIni).
    QList<ItemLaporan> sudah() const;
    QList<ItemLaporan> belum() const;
    bool beres() const;
    // (reason, count), highest count first.
    QList<QPair<QString, int>> alasan() const;
    // (writer, count), in order of first occurrence; the writer is `oleh`, else `user`.
    QList<QPair<QString, int>> oleh() const;
    // Whether one duty is followed up.
    static bool ditindaklanjuti(const ItemLaporan &item);
};

// (followed up, total) over the sections that are not informational.
QPair<int, int> hitungLaporan(const QList<BagianLaporan> &bagian);
// The share followed up in whole percent, halves away from zero (1 of 3 → 33, 2 of 3 → 67,
// 1 of 8 → 13); 100 when there is nothing to follow up. Held to 0 … 100.
int persenSelesai(int sudah, int total);

class LaporanTim {
public:
    LaporanTim() = delete;

    // The report of the project for today (local date of utils/jam), through the home-data memo.
    // Fails when the home summary (or the down payments) cannot be read.
    static QCoro::Task<QList<BagianLaporan>> muat(const KaveraApi &api, QString proyekId);
};

} // namespace lotwise
