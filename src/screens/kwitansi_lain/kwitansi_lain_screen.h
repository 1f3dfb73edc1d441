#pragma once

// The page "Kwitansi Lain-lain" (Hal::kwitansiLain): the other receipts of one project, kept on
// the companion server. The cashier picks the project, searches and sorts the list, prints a
// receipt or saves it as PDF, writes or changes one in FormKwitansiLain and deletes one with a
// reason. Nothing here is written to Kavera.
//
//   shell->dorong(KwitansiLainScreen::halaman(session, proyekId));

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"
#include "screens/halaman/halaman_daftar.h"
#include "screens/kwitansi_lain/form_kwitansi_lain.h"
#include "services/auth_service.h"
#include "services/kwitansi_lain.h"
#include "utils/hasil_bersama.h"
#include "utils/urut.h"

class QLineEdit;
class QVBoxLayout;

namespace lotwise {

class AksiKuitansi;
class BarFilter;
class BarisDaftar;
class IkonBulat;
class KaveraApi;
class KontenShell;
class KepalaDaftar;
class LapisanMuat;
class PesanLaporan;
class PickerField;
class Tombol;
class UbinAngka;

class KwitansiLainScreen : public QWidget {
    Q_OBJECT

public:
    explicit KwitansiLainScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                                QWidget *parent = nullptr);
    ~KwitansiLainScreen() override;

    // The page in its content frame (Hal::kwitansiLain).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The form (tests put their own; by default FormKwitansiLain::buka).
    using BukaForm = std::function<QCoro::Task<std::optional<KwitansiLain>>(QWidget *, FormKwitansiLain::Masukan)>;
    static BukaForm &pembukaForm();
    // The delete dialog: the reason, or none when cancelled (tests put their own).
    using TanyaAlasan = std::function<QCoro::Task<std::optional<QString>>(QWidget *, KwitansiLain)>;
    static TanyaAlasan &penanyaAlasan();
    // The receipt action (tests put their own; by default the page's AksiKuitansi).
    using Cetak = std::function<QCoro::Task<void>(QWidget *, KwitansiLain, bool cetak)>;
    static Cetak &pencetak();

    // The sort value of receipt `k` in column `kolom`.
    static NilaiUrut nilai(const KwitansiLain &k, int kolom);
    // Whether the receipt matches the search text as typed.
    static bool cocok(const KwitansiLain &k, const QString &cari);

    // ---- state
    const std::optional<Proyek> &proyek() const { return _h->proyek(); }
    const std::optional<QList<Proyek>> &daftarProyek() const { return _h->daftarProyek(); }
    const HasilBersama<QList<KwitansiLain>> &data() const { return _data; }
    const std::optional<QList<KwitansiLain>> &semua() const { return _semua; }
    const std::optional<QString> &galat() const { return _galat; }
    bool memuat() const { return _memuat; }
    const QString &cari() const { return _cari; }
    const UrutTabel &urut() const { return _urut; }
    // The found receipts in the order shown, and their sum.
    QList<KwitansiLain> tampil() const;
    qint64 total() const;
    int jumlahSelesai() const { return _jumlahSelesai; }

    // ---- parts
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    Tombol *tombolBuat() const { return _buat; }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    IkonBulat *ikonBuat() const { return _buatIkon; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    const QList<UbinAngka *> &ubin() const { return _ubin; }
    QList<BarisDaftar *> baris() const;
    KepalaDaftar *kepala() const;
    PesanLaporan *pesan() const;
    QWidget *konten() const { return _konten; }

    // ---- actions
    void pilihProyek(const Proyek &p);
    void segarkan();
    void setCari(const QString &teks);
    void klikKolom(int kolom);
    QCoro::Task<void> form(std::optional<KwitansiLain> k = std::nullopt);
    QCoro::Task<void> hapus(KwitansiLain k);
    QCoro::Task<void> cetak(KwitansiLain k, bool cetak = true);

Q_SIGNALS:
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _tunggu(HasilBersama<QList<KwitansiLain>> data);
    void _kabar(const QString &teks, bool gagal = false);
    void _bangun();
    void _perbaruiJudul();
    void _perbaruiKonten();
    QWidget *_bangunTabel(const QList<KwitansiLain> &tampil, QWidget *induk);

    UserSession _session;
    std::shared_ptr<KwitansiLainApi> _api;
    std::shared_ptr<KaveraApi> _kavera;
    std::unique_ptr<AksiKuitansi> _aksi;
    std::optional<QString> _proyekAwal;
    HasilBersama<QList<KwitansiLain>> _data;
    std::optional<QList<KwitansiLain>> _semua;
    // What the search and the sort read, made once per load (sort values on first use).
    mutable IndeksKwitansiLain _indeks;
    std::optional<QString> _galat;
    bool _memuat = false;
    QString _cari;
    UrutTabel _urut;
    int _jumlahSelesai = 0;

    HalamanDaftar *_h = nullptr;
    Tombol *_buat = nullptr;
    IkonBulat *_buatIkon = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    QWidget *_wadahKonten = nullptr;
    QVBoxLayout *_lapisKonten = nullptr;
    QPointer<QWidget> _konten;
    QList<UbinAngka *> _ubin;
    QList<QPointer<BarisDaftar>> _baris;
    QPointer<KepalaDaftar> _kepala;
    QPointer<PesanLaporan> _pesan;
};

} // namespace lotwise
