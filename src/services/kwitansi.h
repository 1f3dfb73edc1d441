#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>

#include <QCoroTask>

#include <boost/json.hpp>

#include <optional>
#include <stdexcept>

#include "models/bayar.h"
#include "models/booking.h"
#include "models/booking_fee.h"
#include "models/master.h"
#include "models/titipan.h"

namespace lotwise {

struct KwitansiLain;

// The printed receipt ("kuitansi") of a transaction as a PDF held in memory: the record that a
// receipt shows (DataKwitansi), the letterhead of each project (KopKuitansi), the paper layouts
// that stack receipts on sheets (TataCetak) and the writer (buatKwitansiPdf). The receipt
// actions of the screens build the record, ask for copies, layout, number and dates, and show or
// save the bytes; nothing here reads or writes a file or the network.

// The receipt styles; the letterhead of the project picks one. The name is the member's own
// ("kavera", "tarvel", "bca"), used in preference keys.
enum class GayaKwitansi { kavera, tarvel, bca };
QString namaGaya(GayaKwitansi gaya);

// The copies of a receipt, each printed on paper of its own colour.
enum class LembarKwitansi { konsumen, admin, sales, arsip };
QString warnaLembar(LembarKwitansi lembar); // "Putih", "Merah", "Hijau", "Kuning"
QString labelLembar(LembarKwitansi lembar); // "Konsumen", "Admin", "Sales", "Arsip"

// The default copies of a style: kavera konsumen, admin, sales; the others all four.
QList<LembarKwitansi> lembarBawaan(GayaKwitansi gaya);

// The size of one receipt in points: 595.28 × 480 in the bca style, A5 landscape otherwise.
QSizeF ukuranKwitansi(GayaKwitansi gaya);

// The papers a receipt can be printed on.
enum class KertasKwitansi { bawaan, a4, f4, a5, letter, continuous, continuousSetengah, custom };
QString labelKertas(KertasKwitansi kertas);
// The member's name as stored ("continuousSetengah").
QString namaKertas(KertasKwitansi kertas);
// The sheet size in points as listed (bawaan: A4; custom: nothing, see TataCetak).
QSizeF ukuranKertas(KertasKwitansi kertas);

// The letterhead of a project's receipts: the office and bank lines that it prints and its
// style. A field that the letterhead does not fill is empty.
struct KopKuitansi {
    QString alamat;  // marketing-office address
    QString telepon; // marketing-office phone
    QString cabang;  // branch words appended to the bank name of the project's own account
    GayaKwitansi gaya = GayaKwitansi::kavera;
    QString judul;      // title
    QString kota;       // city
    QString atasNama;   // account holder
    QString bank;       // full bank line
    QString noRekening; // account number as printed

    // The letterhead of the project (the empty kavera one without a project or a rule that
    // names it). Its values are fixed in the build.
    static KopKuitansi untuk(const std::optional<Proyek> &proyek);

    bool operator==(const KopKuitansi &) const = default;
};

// Everything one printed receipt shows. Immutable: salin makes changed copies. All texts are
// trimmed, never absent.
class DataKwitansi {
public:
    // Every field, for building a record field by field (the factories below, tests).
    struct Isian {
        QString nomor{};
        QDateTime tanggal{}; // only the date is printed
        QString nama{};
        qint64 jumlah = 0; // whole rupiah
        QString guna{};
        QString kodeProyek{};
        QString namaProyek{};
        QString kota{};
        QString alamat{};
        QString telepon{};
        QString atasNama{};
        QString bank{};
        QString noRekening{};
        std::optional<QByteArray> logo{};
        QString blok{};
        QString tipe{};
        QString noSpkp{};
        QString metode{};
        GayaKwitansi gaya = GayaKwitansi::kavera;
        QString judul{};
        QString jenis{};
        QString kasir{};
        QString keterangan{};
        QString namaBank{};
        QString perusahaan{};
        QString bankPengirim{};
        std::optional<QDate> tanggalTransfer{};

        bool operator==(const Isian &) const = default;
    };

    DataKwitansi() = default;
    explicit DataKwitansi(Isian isian);

    // The receipt of a customer payment, with the project's letterhead and its receiving account.
    static DataKwitansi pembayaran(const PembayaranKonsumen &bayar, const std::optional<QByteArray> &logo,
                                   const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening);

    // The receipt of a deposit payment of kind `jenis` ("Titipan ROW", "Biaya Pinggir" ...), with
    // the project's letterhead and its receiving account.
    static DataKwitansi titipan(const PembayaranTitipan &bayar, const QString &jenis,
                                const std::optional<QByteArray> &logo, const std::optional<Proyek> &proyek,
                                const std::optional<Rekening> &rekening);
    // The receipt of the KWL project's special ROW deposit: the kind gains " ROW > 4M" unless it
    // names ROW already; the letterhead (tarvel style, the developer company, its account) is
    // fixed in the build and carries no logo.
    static DataKwitansi titipanQmt(const PembayaranTitipan &bayar, const QString &jenis);
    // The receipt of a received booking fee: numbered by its receipt number, else its proof
    // number; the amount received; the project's letterhead and its receiving account.
    static DataKwitansi bookingFee(const PenerimaanBf &terima, const std::optional<QByteArray> &logo,
                                   const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening);

    // The receipt of an other receipt kept on the companion server, with the project's
    // letterhead and its receiving account; a transfer prints its sender bank and transfer date
    // (the receipt date when it has none).
    static DataKwitansi lain(const KwitansiLain &kwitansi, const std::optional<QByteArray> &logo,
                             const std::optional<Proyek> &proyek, const std::optional<Rekening> &rekening);

    // The fields that salin replaces; an absent one keeps its value.
    struct Ubah {
        std::optional<QString> nomor = std::nullopt;
        std::optional<QDateTime> tanggal = std::nullopt;
        std::optional<QString> bankPengirim = std::nullopt;
        std::optional<QDate> tanggalTransfer = std::nullopt;
    };
    DataKwitansi salin(const Ubah &ubah) const;

    // "Kuitansi No _ " + the number with each run of \ / : * ? " < > | made one "_", + ".pdf".
    QString namaFile() const;
    // The project code (when there is one) and the project name, upper-cased, joined by "-".
    QString labelProyek() const;

    const QString &nomor() const { return _i.nomor; }
    const QDateTime &tanggal() const { return _i.tanggal; }
    const QString &nama() const { return _i.nama; }
    qint64 jumlah() const { return _i.jumlah; }
    const QString &guna() const { return _i.guna; }
    const QString &kodeProyek() const { return _i.kodeProyek; }
    const QString &namaProyek() const { return _i.namaProyek; }
    const QString &kota() const { return _i.kota; }
    const QString &alamat() const { return _i.alamat; }
    const QString &telepon() const { return _i.telepon; }
    const QString &atasNama() const { return _i.atasNama; }
    const QString &bank() const { return _i.bank; }
    const QString &noRekening() const { return _i.noRekening; }
    const std::optional<QByteArray> &logo() const { return _i.logo; }
    const QString &blok() const { return _i.blok; }
    const QString &tipe() const { return _i.tipe; }
    const QString &noSpkp() const { return _i.noSpkp; }
    const QString &metode() const { return _i.metode; }
    GayaKwitansi gaya() const { return _i.gaya; }
    const QString &judul() const { return _i.judul; }
    const QString &jenis() const { return _i.jenis; }
    const QString &kasir() const { return _i.kasir; }
    const QString &keterangan() const { return _i.keterangan; }
    const QString &namaBank() const { return _i.namaBank; }
    const QString &perusahaan() const { return _i.perusahaan; }
    const QString &bankPengirim() const { return _i.bankPengirim; }
    const std::optional<QDate> &tanggalTransfer() const { return _i.tanggalTransfer; }

    bool operator==(const DataKwitansi &) const = default;

private:
    // What one factory reads from its transaction before the letterhead is added.
    struct Bacaan {
        QString nomor;
        QDateTime tanggal;
        QString nama;
        qint64 jumlah = 0;
        QString guna;
        QString jenis;
        QString blok;
        QString tipe;
        QString noSpkp;
        QString metode;
        QString kasir;
        QString keterangan;
        QString namaProyekBawaan; // the project name when no project names itself
    };
    // What a deposit receipt reads from its payment, for the deposit kind `jenis`.
    static Bacaan _bacaTitipan(const PembayaranTitipan &bayar, const QString &jenis);
    // The common part of the factories: letterhead, project and account lines.
    static DataKwitansi _dari(const Bacaan &baca, const std::optional<Proyek> &proyek,
                              const std::optional<Rekening> &rekening, const std::optional<QByteArray> &logo);

    Isian _i;
};

// The paper layout of one receipt style: the paper, the receipts per sheet (1 to 3) and, for
// a paper of its own size, that size in millimetres. Immutable.
class TataCetak {
public:
    // The default layout: bawaan, one per page, 210 × 297 mm. The count is held to 1..3.
    explicit TataCetak(KertasKwitansi kertas = KertasKwitansi::bawaan, int perHalaman = 1, double lebarMm = 210,
                       double tinggiMm = 297);

    // The stored form {"kertas", "per", "lebar", "tinggi"}: anything but an object gives the
    // default layout; an unknown paper is bawaan, a count that does not read is 1 and is held to
    // 1..3, a size that does not read as 50 to 1000 mm is 210 (width) or 297 (height).
    static TataCetak dariJson(const boost::json::value &nilai);
    boost::json::object toJson() const;

    struct Ubah {
        std::optional<KertasKwitansi> kertas = std::nullopt;
        std::optional<int> perHalaman = std::nullopt;
        std::optional<double> lebarMm = std::nullopt;
        std::optional<double> tinggiMm = std::nullopt;
    };
    TataCetak salin(const Ubah &ubah) const;

    KertasKwitansi kertas() const { return _kertas; }
    int perHalaman() const { return _perHalaman; }
    double lebarMm() const { return _lebarMm; }
    double tinggiMm() const { return _tinggiMm; }

    bool operator==(const TataCetak &) const = default;

private:
    KertasKwitansi _kertas;
    int _perHalaman;
    double _lebarMm;
    double _tinggiMm;
};

// The sheet of a layout: its size in points and the scale of each receipt on it (at most 1).
struct SusunanCetak {
    QSizeF halaman;
    double skala = 1;

    bool operator==(const SusunanCetak &) const = default;
};
SusunanCetak susunTataCetak(GayaKwitansi gaya, const TataCetak &tata);

// The one-line summary of a layout: "210 × 148 mm mendatar · 1 kwitansi per halaman",
// "A4 tegak · 3 kwitansi per halaman · ukuran 67%".
QString ringkasTataCetak(GayaKwitansi gaya, const TataCetak &tata);

// The receipt could not be written (a font of the application cannot be read, the PDF writer
// failed). The message is Indonesian, for "Gagal membuat kuitansi: <pesan>".
class GagalKwitansi : public std::runtime_error {
public:
    explicit GagalKwitansi(const QString &teks)
        : std::runtime_error(teks.toStdString())
        , pesan(teks)
    {
    }
    QString pesan;
};

// The receipt as a PDF (title "Kuitansi <number>", creator "Lotwise"): one receipt per copy in
// `lembar` (the style's default copies when it is empty), one per page in the receipt's own size
// or stacked on the sheets of `tata`. `pencetak` is the name of the user who prints (the bca style
// prints it). A logo that is no image is left out. Throws GagalKwitansi.
QCoro::Task<QByteArray> buatKwitansiPdf(DataKwitansi data, QString pencetak, QList<LembarKwitansi> lembar,
                                        TataCetak tata);

} // namespace lotwise
