#pragma once

// What every list page repeats, as one object the page owns: the frame (scroll area under its
// loading layer, the content column and its margins), the title row with the subtitle
// "<company>  ·  offline, data dd-mm hh:mm" / "  ·  diperbarui hh:mm" and the "Muat Ulang"
// pair, the project field with its menu and the loading of the account's projects ("the one
// asked for, else the first"), the tab row and the content switcher, and the blank, empty and
// failure panels. The page gives its texts, its reads (as tasks) and builds its own rows.
//
// This folder is a page layer, not a business area: it may use services, and every area may
// include it. A page is built on it like this:
//
//   _h = new HalamanDaftar(this, session, {QStringLiteral("bayar"), QStringLiteral("Memuat …")});
//   _h->setKeadaan([hidup] { return HalamanDaftar::Keadaan{...}; });  // reload enabled, busy
//   _h->pasangJudul(QStringLiteral("Pembayaran Konsumen"), [hidup] { ... segarkan(); });
//   PickerField *f = _h->buatFieldProyek([hidup](const Proyek &p) { ... pilihProyek(p); });
//   _h->tambah(bar, 1, QStringLiteral("bayar.filter"), 16);     // each further block in order
//   _h->tambahBarisSegmen(segmen, 2, QStringLiteral("bayar.tab"), 16);
//   ArahSwitcher *s = _h->pasangKonten(3);
//   _h->muatProyek(bacaProyek, proyekAwal, [hidup] { ... });   // the account's projects
//
// The page calls setDimuat() when a load's rows are shown (and clears it when they are not),
// perbaruiJudul() when its busy state changes, and in resizeEvent: ukurUlang() (true when the
// page turned narrow or wide) then tata().

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/master.h"
#include "services/auth_service.h"
#include "widgets/kerangka_halaman.h"
#include "widgets/motion.h"

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace lotwise {

class ArahSwitcher;
class IkonBulat;
class JudulHalaman;
class LapisanMuat;
class PickerField;
class TeksTema;
class Tombol;

class HalamanDaftar : public QObject {
    Q_OBJECT

public:
    struct Opsi {
        // The prefix of every part's name ("bayar" → "bayar.gulir", "bayar.subjudul", ...).
        QString awalan;
        // What the loading layer says at first.
        QString pesanMuat;
        // In place of the company, the subtitle's lead.
        std::optional<QString> awalSubjudul;
        // A fixed subtitle in place of the company and the update time.
        std::optional<QString> subjudulTetap;
        // The reload pair carries the guide anchor "muatUlang".
        bool panduanMuatUlang = true;
        // The scroll area's vertical bar always shown.
        bool tegakSelalu = false;
        // The content column's widest (0: as wide as the page), centred in the scroll area.
        int lebarMaks = 0;
        // The side margin for a viewport width (none: Layar::padTepi).
        std::function<int(int)> tepi;
        // The content column's top margin on a narrow page (28 on a wide one) and its bottom one.
        int atasSempit = 20;
        int bawah = 40;
        // The subtitle's most lines (0: as many as it needs).
        int barisSubjudul = 0;
        // The room under the title block.
        int jarakJudul = 18;
        // The side margin is measured on the page's width, a shown scroll bar included.
        bool tepiHalaman = false;
        // The blocks stand in a block of their own (blokAtas()) that takes the column's margins;
        // what the page adds to the column after it spans the full width (a table whose header
        // sticks to the top, with margins of its own).
        bool blokAtas = false;
    };

    // What the title row shows of the page's state.
    struct Keadaan {
        bool bisaMuatUlang = true;
        // While true the subtitle names no update time.
        bool memuat = false;
    };

    HalamanDaftar(QWidget *halaman, const UserSession &session, Opsi opsi);
    ~HalamanDaftar() override;

    const QString &awalan() const { return _opsi.awalan; }
    bool sempit() const { return _sempit; }

    // ---- the frame
    QScrollArea *gulir() const { return _gulir; }
    LapisanMuat *lapisan() const { return _lapisan; }
    QWidget *isi() const { return _isi; }
    QVBoxLayout *lapis() const { return _lapis; }

    // ---- the title row
    void setKeadaan(std::function<Keadaan()> keadaan);
    // The title with the subtitle and `aksi` (none: the reload pair) inline, as block 0 (without
    // `muatUlang`, no reload pair is made and `aksi` alone stands there); with
    // `bawah` (a page switch), that row sits under the title in the same block, 14 apart, and the
    // block is followed by 14 instead of 18.
    void pasangJudul(const QString &judul, const std::function<void()> &muatUlang,
                     const std::function<QList<QWidget *>(const TombolMuatUlang &)> &aksi = {},
                     QWidget *bawah = nullptr);
    JudulHalaman *judul() const { return _judul; }
    // The subtitle (none with a fixed one).
    TeksTema *subjudul() const { return _subjudul; }
    Tombol *tombolMuatUlang() const { return _muatUlang.tombol; }
    IkonBulat *ikonMuatUlang() const { return _muatUlang.ikon; }
    // The time of the load whose rows are shown (none: no update time is named).
    void setDimuat(std::optional<QDateTime> waktu)
    {
        _dimuat = std::move(waktu);
        _dariCache = false;
    }
    // The rows shown are a cached answer of `waktu`, served without a connection: the subtitle
    // names that time with the offline note ("  ·  offline, data dd/mm/yyyy hh:mm").
    void setDimuatCache(const QDateTime &waktu)
    {
        _dimuat = waktu;
        _dariCache = true;
    }
    bool dariCache() const { return _dimuat && _dariCache; }
    void tandaiDimuat() { setDimuat(QDateTime::currentDateTime()); }
    // The subtitle's lead from now on (none: the company), for a page whose lead follows its state.
    void setAwalSubjudul(std::optional<QString> awal) { _opsi.awalSubjudul = std::move(awal); }
    const std::optional<QDateTime> &dimuat() const { return _dimuat; }
    QString teksSubjudul() const;
    // The subtitle's text and colour and the reload pair's enabled state, from Keadaan.
    void perbaruiJudul();

    // ---- the project
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>()>;
    // The field "<awalan>.proyek"; its menu "<awalan>.menuProyek" hands `pilih` a project other
    // than the chosen one.
    PickerField *buatFieldProyek(std::function<void(const Proyek &)> pilih);
    // Reads the account's projects once and hands `pilih` the one asked for, else the first; with
    // none, calls `tanpaProyek`. A failed read leaves the field empty and nothing loads.
    QCoro::Task<void> muatProyek(BacaProyek baca, std::optional<QString> diminta, std::function<void()> tanpaProyek);
    const std::optional<QList<Proyek>> &daftarProyek() const { return _daftar; }
    const std::optional<Proyek> &proyek() const { return _proyek; }
    void setProyek(const Proyek &p) { _proyek = p; }
    // The listed project of that id is the chosen one (none when it is not listed).
    void pilihId(const QString &id);
    // The field shows the chosen project's name.
    void perbaruiFieldProyek();
    PickerField *fieldProyek() const { return _fieldProyek; }

    // ---- the blocks under the title
    // `w` inset like the cards (with `rata` off: as wide as the cards with their shadows),
    // appearing as block `urutan` (key `nama`), then `jarakSesudah`; returns what appears.
    QWidget *tambah(QWidget *w, int urutan, const QString &nama, int jarakSesudah, bool rata = true);
    // `segmen` at the left of a row of its own.
    void tambahBarisSegmen(QWidget *segmen, int urutan, const QString &nama, int jarakSesudah);
    // The content switcher "<awalan>.konten" (or `nama`) as the last block.
    ArahSwitcher *pasangKonten(int urutan);
    ArahSwitcher *pasangKonten(int urutan, const GayaArahSwitcher &gaya, const QString &nama);
    // The block of the blocks (with Opsi::blokAtas; none otherwise).
    QWidget *blokAtas() const { return _blokAtas; }

    // ---- a header that sticks
    // `kepala` lies over the scroll area's viewport at the place of `tempat` (a widget of the
    // column, as tall as the header), and stays at the viewport's top once that place has
    // scrolled past it.
    void pasangKepalaLekat(QWidget *kepala, QWidget *tempat);
    // Puts the header at its place now.
    void tataKepala();

    // ---- panels
    // A block inset by the cards' shadow room, so that its edges line up with theirs (none: an
    // empty inset for the caller to fill).
    static QWidget *rataKartu(QWidget *w);
    // The blank of a list that has not arrived ("<awalan>.memuat"): the loading layer speaks.
    QWidget *panelMemuat() const;
    // The empty or failure panel: icon, title and message centred on a card named `nama`.
    static QWidget *panelKosong(const QString &ikon, const QString &judul, const QString &pesan, const QString &nama);
    // A table on a card ("<awalan>.kartuTabel": the header over the rows), the footer under it.
    QWidget *bungkusTabel(QWidget *kepala, const QList<QWidget *> &baris, QWidget *kaki) const;

    // ---- width
    // Shows the reload pair that fits; true when the page turned narrow or wide.
    bool ukurUlang();
    // The content column's margins for the current width.
    void tata();
    // The side margin for the current width (the cards' edges stand this far from the page's).
    int tepi() const;
    // The content column's bottom margin from now on (a page with a bar floating over its foot).
    void setBawah(int bawah) { _opsi.bawah = bawah; }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    QCoro::Task<void> _bukaMenu();
    QWidget *_wadahBlok() const;

    QPointer<QWidget> _halaman;
    UserSession _session;
    Opsi _opsi;
    bool _sempit = false;
    std::function<Keadaan()> _keadaan;
    std::function<void(const Proyek &)> _pilih;
    std::optional<QList<Proyek>> _daftar;
    std::optional<Proyek> _proyek;
    std::optional<QDateTime> _dimuat;
    bool _dariCache = false;
    QPropertyNotifier _pantauOffline;

    QScrollArea *_gulir = nullptr;
    LapisanMuat *_lapisan = nullptr;
    QWidget *_isi = nullptr;
    QVBoxLayout *_lapis = nullptr;
    TeksTema *_subjudul = nullptr;
    JudulHalaman *_judul = nullptr;
    TombolMuatUlang _muatUlang;
    PickerField *_fieldProyek = nullptr;
    QWidget *_blokAtas = nullptr;
    QPointer<QWidget> _kepala;
    QPointer<QWidget> _tempatKepala;
};

} // namespace lotwise
