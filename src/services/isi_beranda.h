#pragma once

// What the home page shows for the user's roles, worked out from the day's data without any
// widget: which day data a role needs, the content of the main card of a role, the progress
// line, the badges of the menu tiles and the task loader's label. The page asks for the data
// and draws; these rules decide.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "models/beranda.h"
#include "models/legalitas.h"
#include "models/proses_kpr.h"
#include "services/peran.h"

namespace lotwise::isi_beranda {

// The day data a page asks for, by the user's roles.
struct Permintaan {
    bool kpr = false;         // admKpr, marketing, lengkap or manajer
    bool siapKontrak = false; // kasir, lengkap or manajer
    bool legal = false;       // legal or lengkap
    bool laporanTim = false;  // manajer
};
Permintaan permintaan(const QList<Peran> &daftarPeran);

// The roles take part in the day's task sessions (kasir or admKpr among them).
bool adaOnboarding(const QList<Peran> &daftarPeran);
// The roles whose sessions run, in the order of the roles.
QList<Peran> urutanSesi(const QList<Peran> &daftarPeran);

// The task loader's label of a role: none "Memeriksa tugas hari ini…", admKpr the mortgage
// files, any other the cashier's checks.
QString labelPemuat(std::optional<Peran> peran);

// What the main card's button does.
enum class AksiUtama { bukaKpr, inputPenjualan, bukaLegal, bukaLaporan, bukaBooking };

// The content of the main card of one role.
struct IsiUtama {
    QString judul;               // the role chip: the role's label and the project's name
    std::optional<qint64> angka; // none: not known (not asked, loading or failed)
    QString keterangan;          // beside the number
    QString labelAksi;
    QString ikonAksi;
    AksiUtama aksi = AksiUtama::bukaBooking;
    QString rincian; // empty while the data it needs is missing
};

// The day data the main card reads; a pointer is null while its data is missing.
struct DataUtama {
    const RingkasanBeranda *ringkasan = nullptr;
    const QList<ProsesKpr> *kpr = nullptr;
    const RingkasLegal *legal = nullptr;
    // (followed up, total) of the team report.
    std::optional<std::pair<int, int>> laporan;
};

// The main card of `peran` (labelled `labelPeran`) on the project named `namaProyek` (none
// while no project is chosen).
IsiUtama isiUtama(Peran peran, const QString &labelPeran, const std::optional<QString> &namaProyek,
                  const DataUtama &data);

// The progress line at the right of "Tugas hari ini": "Semua selesai" once done reaches the
// total (0 of 0 as well), else "<done>/<total> selesai"; and the bar's fraction within 0 … 1
// (0 for a total of 0).
QString teksProgres(int selesai, int total);
double fraksiProgres(int selesai, int total);

// The badges of the menu tiles, empty while the summary is missing.
QString lencanaHariIni(const RingkasanBeranda *ringkasan);  // "<n> hari ini"
QString lencanaBulanIni(const RingkasanBeranda *ringkasan); // "<n> bulan ini"
QString lencanaMenunggu(const RingkasanBeranda *ringkasan); // "<n> menunggu"

// One booking of the recent-sales card.
enum class KeadaanBf { batal, diterima, menunggu };
KeadaanBf keadaanBf(const BookingRingkas &b);
// Its amount text: "–" for 0, "+" before a received fee.
QString teksNominalBf(const BookingRingkas &b);
QString teksKeadaanBf(KeadaanBf k); // "Batal", "Booking fee diterima", "Booking fee menunggu"

// The snack of a manual session without open items; `sudahOleh` names the colleagues who
// already answered some of today's items.
QString teksBeres(const std::optional<QString> &sudahOleh);

} // namespace lotwise::isi_beranda
