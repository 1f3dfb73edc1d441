/*
 * Shows one mortgage file as a panel (customer, place and bank, progress, stage rows) and lets its
 * stages be updated. The panel draws from its own copy `_p` together with `_sibuk` and `_galat`,
 * and `_perbarui()` puts all three on screen, so a change to them appears only after that call.
 * `update()` reads the file afresh, opens the stage form on that copy, reports a save through
 * `_saatBerubah` and reads once more. The actions are coroutines that may outlive the panel, so
 * after a wait they test a `QPointer` before touching a member.
 */
#include "screens/kpr/rincian_kpr.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

#include "models/tahap_kpr.h"
#include "screens/berkas_konsumen.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_update_kpr.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/opsi_hasil_kpr.h"
#include "theme.h"
#include "utils/format.h"
#include "widgets/bilah_progres.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"

namespace lotwise {

namespace {

const QString kPemisah = QStringLiteral("  ·  ");

// The box of the stage rows: a hairline border with corners of 16.
class KotakTahap final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Tok::aktif().garis, 1));
        p.setBrush(Qt::NoBrush);
        // The half pixel inset centres the 1 px pen inside the widget: at a width of 100 the left
        // edge runs along 0.5 and covers 0 to 1, so no side of the border is clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

QCoro::Task<std::optional<bool>> updateBawaan(QWidget *konteks, ProsesKpr proses, TahapKpr tahap,
                                              std::shared_ptr<KaveraApi> api, HasilBersama<QList<OpsiStatus>> opsi)
{
    QCoro::Task<std::optional<bool>> t =
        FormUpdateKpr::buka(konteks, std::move(proses), std::move(tahap), std::move(api), std::move(opsi));
    co_return co_await std::move(t);
}

QCoro::Task<bool> berkasBawaan(QWidget *konteks, QString cusId, QString prjId, UserSession sesi, QString propId)
{
    QCoro::Task<bool> t =
        bukaBerkasKonsumen(konteks, std::move(cusId), std::move(prjId), std::move(sesi), std::move(propId));
    co_return co_await std::move(t);
}

// `api` is taken by value, so this coroutine's frame keeps the client alive until the answer
// arrives, even if the caller has dropped its own pointer.
QCoro::Task<QList<ProsesKpr>> ambilBawaan(std::shared_ptr<KaveraApi> api, QString proyekId)
{
    QCoro::Task<QList<ProsesKpr>> t = api->fetchProsesKpr(std::move(proyekId));
    co_return co_await std::move(t);
}

// The same step in another copy of the file: its id and its place among the steps.
std::optional<TahapKpr> tahapDi(const ProsesKpr &p, const TahapKpr &tahap)
{
    // Both must agree: a step with the same id that moved from place 3 to place 4 is not matched,
    // and `update()` then asks the user to choose again.
    for (const TahapKpr &t : p.tahap())
        if (t.id() == tahap.id() && t.urut() == tahap.urut())
            return t;
    return std::nullopt;
}

QString barisKedua(const ProsesKpr &p)
{
    return gabungIsi({p.blok().trimmed(), judulKapital(p.cluster().trimmed()), p.bank().trimmed()}, kPemisah);
}

// Runs an action of the panel from a control, without waiting for it.
template <typename F> QCoro::Task<void> jalankan(QPointer<RincianKpr> r, F aksi)
{
    // The panel can only be gone before the action starts here; once running, the action guards
    // itself with its own `QPointer`. Callers drop the returned task, which does not stop it,
    // since a QCoro task starts at once and runs on detached.
    if (!r)
        co_return;
    QCoro::Task<void> t = aksi(r.data());
    co_await std::move(t);
}

} // namespace

// Returns a reference to one function shared by the whole process, so assigning to it replaces the
// form for every panel from the next `update()` on. `bukaBerkas()` and `ambilBerkas()` work the
// same way.
RincianKpr::BukaUpdate &RincianKpr::bukaUpdate()
{
    static BukaUpdate f = updateBawaan;
    return f;
}

RincianKpr::BukaBerkas &RincianKpr::bukaBerkas()
{
    static BukaBerkas f = berkasBawaan;
    return f;
}

RincianKpr::AmbilBerkas &RincianKpr::ambilBerkas()
{
    static AmbilBerkas f = ambilBawaan;
    return f;
}

QWidget *buatRincianKpr(UserSession session, ProsesKpr proses, std::function<void(const QString &)> saatBerubah)
{
    return new RincianKpr(std::move(session), std::move(proses), std::move(saatBerubah));
}

RincianKpr::RincianKpr(UserSession session, ProsesKpr proses, std::function<void(const QString &)> saatBerubah,
                       QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
    , _p(std::move(proses))
    , _saatBerubah(std::move(saatBerubah))
{
    setObjectName(QStringLiteral("rincianKpr"));
    QPointer<RincianKpr> hidup(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const auto tambah = [this, v](QWidget *w, int indeks, const QString &kunci, int jarakAtas) {
        if (jarakAtas > 0)
            v->addSpacing(jarakAtas);
        v->addWidget(new Muncul(w, indeks, this, QStringLiteral("rincianKpr.") + kunci));
    };

    GayaTeksTema gNama = GayaTeksTema::dengan(34, 700, &Tok::teks, 0);
    gNama.jarak = -1;
    _nama = new TeksTema(QString(), gNama);
    _nama->setObjectName(QStringLiteral("rincianKpr.nama"));
    tambah(_nama, 0, QStringLiteral("nama"), 0);

    _baris = new TeksTema(QString(), GayaTeksTema::dengan(16, 400, &Tok::teksSekunder, 0));
    _baris->setObjectName(QStringLiteral("rincianKpr.baris"));
    tambah(_baris, 1, QStringLiteral("baris"), 6);

    auto *kemajuan = new QWidget;
    auto *hp = new QHBoxLayout(kemajuan);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->setSpacing(12);
    GayaBilahProgres gb;
    gb.tinggi = 7;
    gb.jalur = &Tok::isian;
    gb.durasiMs = motion::kDurasiAngkaMs;
    _bilah = new BilahProgres(kemajuan, gb);
    _bilah->setObjectName(QStringLiteral("rincianKpr.bilah"));
    _bilah->setNilai(0); // moves to the file's share once on screen
    _persen = new TeksTema(QString(), GayaTeksTema::dengan(14, 700, &Tok::teks, 1), kemajuan);
    _persen->setObjectName(QStringLiteral("rincianKpr.persen"));
    _putar = new IndikatorPutar(16, 2, kemajuan);
    _putar->setObjectName(QStringLiteral("rincianKpr.putar"));
    _putar->setFixedSize(16, 16);
    _putar->hide();
    hp->addWidget(_bilah, 1, Qt::AlignVCenter);
    hp->addWidget(_persen, 0, Qt::AlignVCenter);
    hp->addWidget(_putar, 0, Qt::AlignVCenter);
    tambah(kemajuan, 2, QStringLiteral("kemajuan"), 18);

    auto *aksi = new QWidget;
    auto *ha = new QHBoxLayout(aksi);
    ha->setContentsMargins(0, 0, 0, 0);
    _tombolBerkas = new Tombol(
        QStringLiteral("Berkas Konsumen"), [hidup] { jalankan(hidup, [](RincianKpr *r) { return r->berkas(); }); },
        aksi, GayaTombol::tonal(), QStringLiteral("upload_file"));
    _tombolBerkas->setObjectName(QStringLiteral("rincianKpr.berkas"));
    ha->addWidget(_tombolBerkas);
    ha->addStretch(1);
    tambah(aksi, 3, QStringLiteral("aksi"), 18);

    // Why a stage form did not open: plain text in the error colour, above the stages.
    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0));
    _teksGalat->setObjectName(QStringLiteral("rincianKpr.galat"));
    // This gap stays while the error text is hidden: 14 here plus the 4 above the stage box gives
    // 18, the same distance as above the other two blocks.
    v->addSpacing(14);
    v->addWidget(_teksGalat);
    _teksGalat->hide();

    _kotak = new KotakTahap;
    _kotak->setObjectName(QStringLiteral("rincianKpr.tahap"));
    auto *vt = new QVBoxLayout(_kotak);
    vt->setContentsMargins(16, 8, 16, 8);
    vt->setSpacing(0);
    tambah(_kotak, 4, QStringLiteral("kotak"), 4);
    v->addStretch(1);

    // Has to come last, because it writes to every widget created above.
    _perbarui();
}

RincianKpr::~RincianKpr() = default;

bool RincianKpr::_tampil() const
{
    // Also false when a parent or the window is hidden, so a panel that still exists in a closed
    // dialog opens no form and reports nothing after a wait.
    return isVisible();
}

std::shared_ptr<KaveraApi> RincianKpr::_klien()
{
    // Made on first need and then shared by the forms and the option list. The fresh reads in
    // `_bacaSegar()` do not use it.
    if (!_api)
        _api = std::make_shared<KaveraApi>(_session);
    return _api;
}

void RincianKpr::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first show starts the bar from 0; from then on `_perbarui()` moves it directly.
    if (_bilahMulai)
        return;
    _bilahMulai = true;
    // From 0 to the file's share, once the bar is on screen.
    QTimer::singleShot(0, this, [this] { _bilah->setNilai(_p.persen()); });
}

// ---- showing

void RincianKpr::_perbarui()
{
    _nama->setTeks(judulKapital(_p.konsumen().trimmed()));
    _baris->setTeks(barisKedua(_p));
    _baris->setVisible(!_baris->teks().isEmpty());
    // Before the first show the bar is left at 0 for `showEvent()` to move, while the percentage
    // text beside it is already right.
    if (_bilahMulai)
        _bilah->setNilai(_p.persen());
    _persen->setTeks(_p.teksPersen());
    _putar->setVisible(_sibuk);
    _teksGalat->setTeks(_galat.value_or(QString()));
    _teksGalat->setVisible(_galat.has_value());
    _bangunTahap();
}

void RincianKpr::_bangunTahap()
{
    auto *vt = static_cast<QVBoxLayout *>(_kotak->layout());
    // `takeAt()` hands over the layout item but not its widget, so each is disposed of separately.
    // The widget is only hidden and deleted later because this rebuild can run inside the click of
    // one of these very rows: `update()` sets the busy state before its first wait.
    while (QLayoutItem *item = vt->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QPointer<RincianKpr> hidup(this);
    std::function<void(const TahapKpr &)> onUpdate;
    // While busy the rows are built with an empty function, so they have no update to start.
    if (!_sibuk)
        onUpdate = [hidup](const TahapKpr &t) { jalankan(hidup, [t](RincianKpr *r) { return r->update(t); }); };
    _tahap = BarisTahapKpr::untukProses(_p, onUpdate, _kotak);
    GayaMuncul gm;
    gm.jarak = 8;
    for (qsizetype i = 0; i < _tahap.size(); ++i) {
        BarisTahapKpr *b = _tahap.at(i);
        b->setObjectName(QStringLiteral("rincianKpr.baris.") + QString::number(i));
        // Keyed by the row, so that a rebuild (busy, a fresh copy) does not play it again.
        const QString kunci = QStringLiteral("rincianKpr.tahap.") + b->tampil().nama + u'.' + QString::number(i);
        // Continues the panel's order of appearance: the first row shares place 4 with the box,
        // the second takes 5, and so on.
        vt->addWidget(new Muncul(b, static_cast<int>(i) + 4, _kotak, kunci, true, gm));
    }
    // Without steps the box would be an empty border.
    _kotak->setVisible(!_tahap.isEmpty());
}

void RincianKpr::_setSibuk(bool sibuk)
{
    // No change means no redraw and no signal. Otherwise the redraw comes first, so receivers of
    // `berubah` find the panel already showing the new state.
    if (_sibuk == sibuk)
        return;
    _sibuk = sibuk;
    _perbarui();
    Q_EMIT berubah();
}

// ---- actions

QCoro::Task<RincianKpr::Segar> RincianKpr::_bacaSegar(bool cadangan)
{
    // A client of its own: its count of cached answers then tells whether this read was one.
    const std::shared_ptr<KaveraApi> baca = std::make_shared<KaveraApi>(_session);
    // Whatever is needed after the wait is copied into locals here, as the panel may be deleted
    // while the request runs.
    const QString kunci = _p.kunci();
    const QString bookId = _p.bookId();
    const quint64 dariCache = baca->jawabanDariCache();
    // Comes back with either `proses` or `galat` set, never both.
    Segar hasil;
    QList<ProsesKpr> daftar;
    try {
        QCoro::Task<QList<ProsesKpr>> t = ambilBerkas()(baca, _p.proyekId());
        daftar = co_await std::move(t);
    } catch (...) {
        hasil.galat = QStringLiteral("Data terbaru berkas ini gagal dimuat dari Kavera, jadi tahapnya belum bisa "
                                     "diperbarui. ") +
                      pesanGalat(std::current_exception());
        co_return hasil;
    }
    // A count that rose during the fetch, say from 0 to 1, means the list came from the cache. It
    // is refused even though the fetch itself succeeded.
    if (baca->jawabanDariCache() != dariCache) {
        hasil.galat = QStringLiteral("Kavera sedang tidak bisa dihubungi, jadi data terbaru berkas ini belum bisa "
                                     "dimuat. Coba lagi sebentar lagi.");
        co_return hasil;
    }
    for (const ProsesKpr &p : daftar)
        if (p.kunci() == kunci) {
            hasil.proses = p;
            co_return hasil;
        }
    // The key moves when the booking gets its contract; the file is still that booking's.
    if (cadangan && !bookId.isEmpty())
        for (const ProsesKpr &p : daftar)
            if (p.bookId() == bookId) {
                // Reached only after the whole list had no file with the key, so an exact match
                // wins. An empty booking id is ruled out above, otherwise files without a booking
                // would match each other.
                hasil.proses = p;
                co_return hasil;
            }
    hasil.galat = QStringLiteral("Berkas ini tidak ditemukan lagi di Kavera, jadi tahapnya belum bisa diperbarui.");
    co_return hasil;
}

QCoro::Task<void> RincianKpr::update(TahapKpr tahap)
{
    if (_sibuk)
        co_return;
    QPointer<RincianKpr> hidup(this);
    // The form starts from the file as Kavera holds it now: its save sends every step back, so
    // an older copy would undo what was saved since (by this panel or a colleague).
    _galat.reset();
    // The old error is cleared before this call, so the same redraw that shows the spinner also
    // removes the message.
    _setSibuk(true);
    QCoro::Task<Segar> baca = _bacaSegar(true);
    const Segar segar = co_await std::move(baca);
    if (!hidup)
        co_return;
    std::optional<TahapKpr> tahapSegar;
    if (segar.proses) {
        // Taken over even when the chosen step is missing from it, so the rows the user must pick
        // from are the current ones.
        _p = *segar.proses;
        tahapSegar = tahapDi(_p, tahap);
        if (!tahapSegar)
            _galat = QStringLiteral("Tahap ini tidak ada lagi di berkas terbaru. Pilih tahapnya dari daftar yang "
                                    "sudah diperbarui.");
    } else {
        _galat = segar.galat;
    }
    _setSibuk(false);
    _perbarui();
    if (!tahapSegar || !_tampil())
        co_return;

    // Requested when the first form opens and kept, so later forms share the same result.
    if (!_opsi)
        _opsi = HasilBersama<QList<OpsiStatus>>(opsiHasilKpr(_klien()));
    QCoro::Task<std::optional<bool>> form = bukaUpdate()(this, _p, *tahapSegar, _klien(), *_opsi);
    const std::optional<bool> hasil = co_await std::move(form);
    // Both an empty result and `false` end here; only an explicit `true` counts as saved.
    if (!hidup || hasil != true || !_tampil())
        co_return;

    _setSibuk(true);
    if (_saatBerubah) {
        // Called through a copy, because the callback may delete the panel and with it
        // `_saatBerubah` while it is still running. The check after the call covers the same case.
        const std::function<void(const QString &)> lapor = _saatBerubah;
        lapor(QStringLiteral("Update tahap ") + kpr::namaTahap(tahapSegar->nama()));
        if (!hidup)
            co_return;
    }
    // The saved state, read again; a failed read leaves the copy shown (the next form reads
    // afresh anyway).
    QCoro::Task<Segar> lagi = _bacaSegar(false);
    const Segar sesudah = co_await std::move(lagi);
    if (!hidup)
        co_return;
    if (sesudah.proses && _tampil())
        _p = *sesudah.proses;
    // Comes after `_p` is replaced, so the redraw that ends the busy state already shows the saved
    // steps.
    _setSibuk(false);
    _perbarui();
}

QCoro::Task<void> RincianKpr::berkas()
{
    QPointer<RincianKpr> hidup(this);
    QCoro::Task<bool> t = bukaBerkas()(this, _p.konsumenId(), _p.proyekId(), _session, _p.propId());
    const bool berubahBerkas = co_await std::move(t);
    // `hidup` is tested first because the later conditions read members of the panel.
    if (!hidup || !berubahBerkas || !_tampil() || !_saatBerubah)
        co_return;
    // A copy for the same reason as in `update()`; nothing of the panel is touched after the call.
    const std::function<void(const QString &)> lapor = _saatBerubah;
    lapor(QStringLiteral("Update berkas konsumen"));
}

} // namespace lotwise
