/*
 * Works out a role's tasks and shows them in a KartuTugasView, rebuilding when the home data or,
 * on two of the cards, the follow-up notes change. A derived card's setData stores result handles,
 * follows the unfinished ones and calls bangun, which asks the derived _hitung for the tasks and
 * turns them into the task card's content. A handle that finishes later goes through _jadwalkan,
 * which joins several changes into one rebuild. The base constructor leaves the first build to the
 * derived constructors, because _hitung is pure virtual and cannot be reached before the derived
 * part exists.
 */
#include "screens/alarm/kartu_pengingat.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "services/tindak_lanjut.h"
#include "utils/jam.h"
#include "widgets/kartu_tugas_view.h"

namespace lotwise {

namespace {

QList<BarisLampiran> lampiran(const QList<BarisPengingat> &baris)
{
    QList<BarisLampiran> hasil;
    hasil.reserve(baris.size());
    for (const BarisPengingat &b : baris)
        hasil.append({b.judul, b.kanan, b.sub, b.waspada});
    return hasil;
}

} // namespace

KartuPengingat::KartuPengingat(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                               QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _pembuka(std::move(pembuka))
    , _panel(panelAlarm)
    , _lapor(lapor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(0);
    // Until the first build the panel waits hidden under this card.
    if (panelAlarm) {
        // Parented at once, so the panel is deleted with this card even if it is never moved
        // elsewhere.
        panelAlarm->setParent(this);
        panelAlarm->hide();
    }
}

KartuPengingat::~KartuPengingat()
{
    // The task card reports into _progres: it goes first.
    delete _kartu;
}

void KartuPengingat::_ikutiCatatan()
{
    // The notifier lives in a member: destroying it ends the subscription. It only schedules, so
    // the code that changed the notes runs on before the rebuild.
    _pantauCatatan = TindakLanjutStore::revisi.addNotifier([this] { _jadwalkan(); });
}

void KartuPengingat::_jadwalkan()
{
    // Changes that arrive before the timer fires share one rebuild: three handles finishing in the
    // same event give one bangun.
    if (_dijadwalkan)
        return;
    _dijadwalkan = true;
    // The timer has this card as its context and is dropped with it. The flag is tested again
    // because a direct bangun in the meantime clears it, and the queued call then has nothing left
    // to do.
    QTimer::singleShot(0, this, [this] {
        if (_dijadwalkan)
            bangun();
    });
}

std::function<void()> KartuPengingat::_aksi(AksiPengingat aksi) const
{
    const PembukaPengingat &p = _pembuka;
    // Tests the opener before wrapping it: a lambda around an empty function would itself count as
    // set, and calling it would throw std::bad_function_call.
    const auto legal = [&p](const QString &jenis, SaringBerkas saring, SaringAkad akad) -> std::function<void()> {
        if (!p.bukaLegal)
            return {};
        // The opener is copied in, since the returned function may outlive this card.
        return [buka = p.bukaLegal, jenis, saring, akad] { buka(jenis, saring, akad); };
    };
    switch (aksi) {
    case AksiPengingat::tidakAda:
        return {};
    case AksiPengingat::inputPenjualan:
        return p.inputPenjualan;
    case AksiPengingat::bukaKontrak:
        return p.bukaKontrak;
    case AksiPengingat::bukaBookingFee:
        return p.bukaBookingFee;
    case AksiPengingat::bukaBayar:
        return p.bukaBayar;
    case AksiPengingat::bukaBooking:
        return p.bukaBooking;
    case AksiPengingat::bukaKpr:
        return p.bukaKpr;
    case AksiPengingat::legalSertifikat:
        return legal(QStringLiteral("biaya_Sertifikat"), SaringBerkas::belumTersedia, SaringAkad::akad);
    case AksiPengingat::legalAjb:
        return legal(QStringLiteral("biaya_ajb"), SaringBerkas::belum, SaringAkad::akad);
    case AksiPengingat::legalProses:
        return legal(QStringLiteral("biaya_ajb"), SaringBerkas::proses, SaringAkad::semua);
    }
    return {};
}

QWidget *KartuPengingat::_daftarUnit(const QList<ProsesKpr> &file, GrupTL grup)
{
    QStringList kunci;
    kunci.reserve(file.size());
    for (const ProsesKpr &f : file)
        kunci << f.kunci();
    auto it = std::find_if(_daftarTetap.begin(), _daftarTetap.end(), [grup](const auto &p) { return p.first == grup; });
    if (it == _daftarTetap.end())
        it = _daftarTetap.insert(_daftarTetap.end(), {grup, DaftarTetap{}});
    DaftarTetap &tetap = it->second;
    // Keys are compared together with their order, so the same files sorted differently also give
    // a new list. The QPointer is null once the kept list was deleted elsewhere, which calls for a
    // new one too.
    if (!tetap.daftar || tetap.kunci != kunci) {
        // Other files: a new list (the old one goes with its wrapper).
        tetap.kunci = kunci;
        tetap.daftar = _pembuka.daftarUnit(file, grup);
    }
    return tetap.daftar.data();
}

void KartuPengingat::bangun()
{
    // Cleared before the work, so a change that arrives during the build schedules another one
    // instead of being lost.
    _dijadwalkan = false;
    _isi = _hitung();

    KartuTugasView::Isi isi;
    isi.session = _session;
    isi.jenis = _jenis();
    isi.peran = _peran();
    isi.judulBawaan = _judulBawaan();
    isi.memuat = _isi.memuat;
    isi.galat = _isi.galat;
    isi.muatUlang = _pembuka.muatUlang;
    isi.progresBeranda = _lapor ? &_progres : nullptr;
    if (_adaMulai())
        isi.mulai = _pembuka.mulai;
    // Null once the panel has been deleted elsewhere.
    isi.panelAlarm = _panel.data();
    for (const TugasPengingat &t : std::as_const(_isi.tugas)) {
        Tugas x;
        x.id = t.id;
        x.judul = t.judul;
        x.ikon = t.ikon;
        x.keterangan = t.keterangan;
        x.otomatis = t.otomatis;
        x.bisaManual = t.bisaManual;
        x.labelCentang = t.labelCentang;
        x.labelAksi = t.labelAksi;
        x.aksi = _aksi(t.aksi);
        x.mendesak = t.mendesak;
        // A group task takes its rows from the unit list and not from t.baris; without a
        // daftarUnit factory it gets no attachment.
        if (t.grupTL) {
            if (_pembuka.daftarUnit)
                // The task card deletes the attachment it had and asks for a new one: a fresh
                // wrapper takes the kept list over before the old one goes.
                x.lampiran = [hidup = QPointer<KartuPengingat>(this), file = t.fileTL, grup = *t.grupTL] {
                    auto *bungkus = new QWidget;
                    bungkus->setAttribute(Qt::WA_TranslucentBackground);
                    auto *v = new QVBoxLayout(bungkus);
                    v->setContentsMargins(0, 0, 0, 0);
                    // Covers a call after this card is gone: the wrapper is then returned empty.
                    if (hidup) {
                        QWidget *daftar = hidup->_daftarUnit(file, grup);
                        // The new parent takes the list out of the old wrapper, whose deletion
                        // then spares it. Changing the parent hides a widget, hence the show()
                        // below.
                        daftar->setParent(bungkus);
                        v->addWidget(daftar);
                        daftar->show();
                    }
                    return bungkus;
                };
        } else if (!t.baris.isEmpty()) {
            // The rows are converted now and held by the closure, which can make the attachment
            // again without reading _isi.
            x.lampiran = [baris = lampiran(t.baris), kata = t.kataLebih]() -> QWidget * {
                return new LampiranDaftar(baris, kata);
            };
        }
        isi.tugas.append(std::move(x));
    }
    // Made once and updated in place afterwards, so the pointer from kartu() stays the same across
    // rebuilds.
    if (!_kartu) {
        _kartu = new KartuTugasView(std::move(isi), this);
        layout()->addWidget(_kartu);
    } else {
        _kartu->atur(std::move(isi));
    }
    Q_EMIT dibangun();
}

// ---- the cashier

PengingatKasir::PengingatKasir(UserSession session, Peran peran, PembukaPengingat pembuka, QWidget *panelAlarm,
                               bool lapor, QWidget *parent)
    : KartuPengingat(std::move(session), std::move(pembuka), panelAlarm, lapor, parent)
    , _peranKartu(peran)
{
    _ikutiCatatan();
    // In this constructor body virtual calls already reach this class. No data has been set yet,
    // so the first build works on an empty Data.
    bangun();
}

void PengingatKasir::setData(Data baru)
{
    // The project is compared as well, so a change of project with equal handles still rebuilds.
    if (baru.proyekId == _data.proyekId && baru.ringkasan == _data.ringkasan && baru.siapKontrak == _data.siapKontrak &&
        baru.jadwalUm == _data.jadwalUm)
        return;
    _data = std::move(baru);
    // Handles of an earlier setData may still finish and schedule a rebuild; it reads the handles
    // stored now, not the old ones.
    _ikuti(_data.ringkasan);
    _ikuti(_data.siapKontrak);
    _ikuti(_data.jadwalUm);
    // Built at once, also with results still pending, so the card does not keep showing the
    // previous data meanwhile.
    bangun();
}

IsiPengingat PengingatKasir::_hitung() const
{
    pengingat::DataKasir d;
    d.proyekId = _data.proyekId;
    d.ringkasan = Bacaan<RingkasanBeranda>::dari(_data.ringkasan);
    d.siapKontrak = Bacaan<QList<BookingSiapKontrak>>::dari(_data.siapKontrak);
    d.jadwalUm = Bacaan<QList<JadwalUm>>::dari(_data.jadwalUm);
    return pengingat::kasir(_session, d, jam::sekarang());
}

// ---- marketing

PengingatMarketing::PengingatMarketing(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                                       QWidget *parent)
    : KartuPengingat(std::move(session), std::move(pembuka), panelAlarm, lapor, parent)
{
    // This card follows its handles but not the follow-up notes: a changed note alone does not
    // rebuild it.
    bangun();
}

void PengingatMarketing::setData(Data baru)
{
    if (baru.ringkasan == _data.ringkasan && baru.jadwalUm == _data.jadwalUm && baru.kpr == _data.kpr)
        return;
    _data = std::move(baru);
    _ikuti(_data.ringkasan);
    _ikuti(_data.jadwalUm);
    _ikuti(_data.kpr);
    bangun();
}

IsiPengingat PengingatMarketing::_hitung() const
{
    pengingat::DataMarketing d;
    d.ringkasan = Bacaan<RingkasanBeranda>::dari(_data.ringkasan);
    d.jadwalUm = Bacaan<QList<JadwalUm>>::dari(_data.jadwalUm);
    d.kpr = Bacaan<QList<ProsesKpr>>::dari(_data.kpr);
    return pengingat::marketing(_session, d, jam::sekarang());
}

// ---- mortgage

PengingatKpr::PengingatKpr(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                           QWidget *parent)
    : KartuPengingat(std::move(session), std::move(pembuka), panelAlarm, lapor, parent)
{
    // A new note leaves the handle equal, so setData would return early; this subscription is what
    // brings the rebuild.
    _ikutiCatatan();
    bangun();
}

void PengingatKpr::setData(HasilBersama<QList<ProsesKpr>> prosesKpr)
{
    // The early return also keeps _ikuti from adding a second callback to a handle that is already
    // followed.
    if (prosesKpr == _prosesKpr)
        return;
    _prosesKpr = std::move(prosesKpr);
    _ikuti(_prosesKpr);
    bangun();
}

IsiPengingat PengingatKpr::_hitung() const
{
    return pengingat::kpr(Bacaan<QList<ProsesKpr>>::dari(_prosesKpr));
}

// ---- legal

PengingatLegal::PengingatLegal(UserSession session, PembukaPengingat pembuka, QWidget *panelAlarm, bool lapor,
                               QWidget *parent)
    : KartuPengingat(std::move(session), std::move(pembuka), panelAlarm, lapor, parent)
{
    bangun();
}

void PengingatLegal::setData(HasilBersama<RingkasLegal> ringkasLegal)
{
    if (ringkasLegal == _ringkasLegal)
        return;
    // Stored before it is followed, so a rebuild that comes from it works on the new handle.
    _ringkasLegal = std::move(ringkasLegal);
    _ikuti(_ringkasLegal);
    bangun();
}

IsiPengingat PengingatLegal::_hitung() const
{
    return pengingat::legal(Bacaan<RingkasLegal>::dari(_ringkasLegal));
}

} // namespace lotwise
