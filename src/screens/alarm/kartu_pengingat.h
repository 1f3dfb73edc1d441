#pragma once

// The reminder cards of the home page: the cashier's (PengingatKasir), the marketing staff's
// (PengingatMarketing), the mortgage administrator's (PengingatKpr) and the legal staff's
// (PengingatLegal). Each follows its share of the chosen project's home data of today, works
// its tasks out through services/pengingat_tugas and shows them in the task card
// (KartuTugasView). The pages a task opens belong to other areas: the home page gives the
// openers as callbacks, and the unit list of a mortgage group as a factory.
//
//   auto *k = new PengingatKasir(session, pembuka, panel, /*lapor*/ true);
//   k->setData({proyekId, ringkasan, siapKontrak, jadwalUm});   // again after every reload

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "models/beranda.h"
#include "models/booking.h"
#include "models/grup_tl.h"
#include "models/kontrak.h"
#include "models/legalitas.h"
#include "models/legalitas_daftar.h"
#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "services/pengingat_tugas.h"
#include "services/peran.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

class KartuTugasView;

// What the home page opens for the cards; an empty function leaves its button disabled.
struct PembukaPengingat {
    std::function<void()> inputPenjualan;
    std::function<void()> bukaKontrak;
    std::function<void()> bukaBookingFee;
    std::function<void()> bukaBayar;
    std::function<void()> bukaBooking;
    std::function<void()> bukaKpr;
    // The mortgage page on one file; the home data are read again on return.
    std::function<void(const ProsesKpr &)> bukaUnit;
    // The legal papers of a document kind with a status and a signing filter; the home data are
    // read again on return.
    std::function<void(const QString &jenis, SaringBerkas saring, SaringAkad akad)> bukaLegal;
    // The follow-up unit list of a mortgage group (records and cancels the day's notes).
    std::function<QWidget *(QList<ProsesKpr> file, GrupTL grup)> daftarUnit;
    std::function<void()> muatUlang; // the home page's forced reload
    std::function<void()> mulai;     // the day's walk-through on demand (cashier, mortgage)
};

// The common part of the four cards: the task card inside, the rebuild after the data or the
// notes change, and the card's own (done, total) pair.
class KartuPengingat : public QWidget {
    Q_OBJECT

public:
    ~KartuPengingat() override;

    KartuTugasView *kartu() const { return _kartu; }
    // The tasks as last worked out.
    const IsiPengingat &isi() const { return _isi; }
    // The card's (done, total) as its task card last counted, while it reports (none before).
    QProperty<std::optional<std::pair<int, int>>> &progres() { return _progres; }
    bool lapor() const { return _lapor; }
    // Works the tasks out again now (otherwise after the current event).
    void bangun();

Q_SIGNALS:
    void dibangun();

protected:
    // `panelAlarm` (or null) goes into the task card; with `lapor` the card reports its pair.
    KartuPengingat(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor, QWidget *parent);

    virtual IsiPengingat _hitung() const = 0;
    virtual QString _jenis() const = 0;
    virtual Peran _peran() const = 0;
    virtual QString _judulBawaan() const = 0;
    virtual bool _adaMulai() const { return false; }
    // Rebuilds on every change of the follow-up notes.
    void _ikutiCatatan();

    template <typename T> void _ikuti(const HasilBersama<T> &h)
    {
        if (!h.sah() || h.selesai())
            return;
        QPointer<KartuPengingat> hidup(this);
        h.saatSelesai([hidup](bool) {
            if (hidup)
                hidup->_jadwalkan();
        });
    }
    void _jadwalkan();

    UserSession _session;
    PembukaPengingat _pembuka;

private:
    std::function<void()> _aksi(AksiPengingat aksi) const;
    // The unit list of a group, kept across rebuilds while the group holds the same files: a
    // rebuild (a colleague's note) must not take away a row whose reason is being typed.
    QWidget *_daftarUnit(const QList<ProsesKpr> &file, GrupTL grup);
    struct DaftarTetap {
        QStringList kunci;
        QPointer<QWidget> daftar;
    };
    QList<std::pair<GrupTL, DaftarTetap>> _daftarTetap;

    KartuTugasView *_kartu = nullptr;
    QPointer<QWidget> _panel;
    bool _lapor = false;
    bool _dijadwalkan = false;
    IsiPengingat _isi;
    QProperty<std::optional<std::pair<int, int>>> _progres;
    QPropertyNotifier _pantauCatatan;
};

// "TUGAS KASIR HARI INI": today's sales, contracts (when the roles look at them), booking fees
// and down payments; for the cashier role and, as Peran::lengkap, for the full role.
class PengingatKasir : public KartuPengingat {
    Q_OBJECT

public:
    struct Data {
        std::optional<QString> proyekId;
        HasilBersama<RingkasanBeranda> ringkasan;
        HasilBersama<QList<BookingSiapKontrak>> siapKontrak; // empty handle: no contract task
        HasilBersama<QList<JadwalUm>> jadwalUm;
    };
    PengingatKasir(UserSession session, Peran peran, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                   QWidget *parent = nullptr);
    void setData(Data baru);

protected:
    IsiPengingat _hitung() const override;
    QString _jenis() const override { return QStringLiteral("kasir"); }
    Peran _peran() const override { return _peranKartu; }
    QString _judulBawaan() const override { return QStringLiteral("TUGAS KASIR HARI INI"); }
    bool _adaMulai() const override { return true; }

private:
    Peran _peranKartu;
    Data _data;
};

// "TINDAK LANJUT KONSUMEN": the user's own customers' booking fees, down payments and late
// mortgage files.
class PengingatMarketing : public KartuPengingat {
    Q_OBJECT

public:
    struct Data {
        HasilBersama<RingkasanBeranda> ringkasan;
        HasilBersama<QList<JadwalUm>> jadwalUm;
        HasilBersama<QList<ProsesKpr>> kpr;
    };
    PengingatMarketing(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                       QWidget *parent = nullptr);
    void setData(Data baru);

protected:
    IsiPengingat _hitung() const override;
    QString _jenis() const override { return QStringLiteral("marketing"); }
    Peran _peran() const override { return Peran::marketing; }
    QString _judulBawaan() const override { return QStringLiteral("TINDAK LANJUT KONSUMEN"); }

private:
    Data _data;
};

// "TUGAS ADMIN KPR HARI INI": the four follow-up groups of the mortgage files.
class PengingatKpr : public KartuPengingat {
    Q_OBJECT

public:
    PengingatKpr(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                 QWidget *parent = nullptr);
    void setData(HasilBersama<QList<ProsesKpr>> prosesKpr);

protected:
    IsiPengingat _hitung() const override;
    QString _jenis() const override { return QStringLiteral("kpr"); }
    Peran _peran() const override { return Peran::admKpr; }
    QString _judulBawaan() const override { return QStringLiteral("TUGAS ADMIN KPR HARI INI"); }
    bool _adaMulai() const override { return true; }

private:
    HasilBersama<QList<ProsesKpr>> _prosesKpr;
};

// "TUGAS LEGAL HARI INI": certificates and building permits, deeds not recorded, deeds in
// process.
class PengingatLegal : public KartuPengingat {
    Q_OBJECT

public:
    PengingatLegal(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                   QWidget *parent = nullptr);
    void setData(HasilBersama<RingkasLegal> ringkasLegal);

protected:
    IsiPengingat _hitung() const override;
    QString _jenis() const override { return QStringLiteral("legal"); }
    Peran _peran() const override { return Peran::legal; }
    QString _judulBawaan() const override { return QStringLiteral("TUGAS LEGAL HARI INI"); }

private:
    HasilBersama<RingkasLegal> _ringkasLegal;
};

} // namespace lotwise
