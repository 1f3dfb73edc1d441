/*
 * Shows one mortgage file as a dialog body and opens the forms that change it. The static buka
 * builds the detail inside a DialogMotion and waits until that closes. _bangun draws the whole
 * body from _p and _sibuk, so a change of state is shown by setting those two and calling it
 * again. The update and bank actions both go through _ubah, which waits for the form, marks the
 * detail busy, asks the opener for a fresh copy and rebuilds before and after. The detail can
 * close during each of those waits, so the code after them checks a QPointer and _terbuka before
 * it touches a member.
 */
#include "screens/kpr/rincian_proses_kpr.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <stdexcept>

#include "models/detail_kpr.h"
#include "models/tahap_kpr.h"
#include "screens/berkas_konsumen.h"
#include "screens/kpr/baris_tahap_kpr.h"
#include "screens/kpr/form_isi_bank.h"
#include "screens/kpr/form_update_kpr.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/bilah_progres.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/permukaan.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The facts box: the panel colour with rounded corners.
class KotakFakta final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is looked up at paint time, so a repaint is enough to follow a change of
        // theme.
        p.setBrush(Tok::aktif().permukaanLembut);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// The notice of a file without steps: amber at 8 % behind, an amber border at 35 % and an
// amber info icon.
class KotakTanpaTahap final : public QWidget {
public:
    KotakTanpaTahap(const QString &teks, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("detailKpr.kotakTanpaTahap"));
        auto *h = new QHBoxLayout(this);
        // The left margin keeps the text clear of the icon that paintEvent draws itself: 14 to the
        // icon, 20 for its width and 10 of gap, so the text starts at 44. It must move together
        // with the icon's rectangle there.
        h->setContentsMargins(14 + 20 + 10, 12, 14, 12);
        teksTampil = new TeksTema(teks, GayaTeksTema::dengan(13, 400, &Tok::teks, 0), this);
        teksTampil->setObjectName(QStringLiteral("detailKpr.tanpaTahap"));
        h->addWidget(teksTampil, 1);
    }
    TeksTema *teksTampil;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor latar = t.peringatan;
        latar.setAlphaF(0.08f);
        QColor garis = t.peringatan;
        garis.setAlphaF(0.35f);
        p.setPen(QPen(garis, 1));
        p.setBrush(latar);
        // The inset of half a pixel puts the one pixel border on whole pixels and keeps it inside
        // the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        lukisIkonMaterial(p, QRectF(14, 12, 20, 20), QStringLiteral("info_outline"), t.peringatan, 18);
    }
};

// The default openers are coroutines with parameters by value: the copies live in the coroutine's
// frame until the form has closed, whatever happens to the caller's own.
QCoro::Task<std::optional<bool>> updateBawaan(QWidget *konteks, ProsesKpr proses, TahapKpr tahap,
                                              std::shared_ptr<KaveraApi> api, HasilBersama<QList<OpsiStatus>> opsi)
{
    QCoro::Task<std::optional<bool>> t =
        FormUpdateKpr::buka(konteks, std::move(proses), std::move(tahap), std::move(api), std::move(opsi));
    co_return co_await std::move(t);
}

QCoro::Task<std::optional<bool>> bankBawaan(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api)
{
    QCoro::Task<std::optional<bool>> t = FormIsiBank::buka(konteks, std::move(proses), std::move(api));
    co_return co_await std::move(t);
}

QCoro::Task<bool> berkasBawaan(QWidget *konteks, QString cusId, QString prjId, UserSession sesi, QString propId)
{
    QCoro::Task<bool> t =
        lotwise::bukaBerkasKonsumen(konteks, std::move(cusId), std::move(prjId), std::move(sesi), std::move(propId));
    co_return co_await std::move(t);
}

// Runs an action of the detail from a button's callback. The callback drops the returned task,
// which is fine with QCoro: a task starts at once and its coroutine runs on without the handle.
// The QPointer makes a click that arrives after the detail has gone do nothing.
template <typename F> QCoro::Task<void> jalankan(QPointer<RincianProsesKpr> d, F aksi)
{
    if (!d)
        co_return;
    QCoro::Task<void> t = aksi(d.data());
    co_await std::move(t);
}

} // namespace

// Gives a reference to one static function object, so an assignment through it replaces the opener
// for every detail of the program until it is put back.
RincianProsesKpr::BukaUpdate &RincianProsesKpr::bukaUpdate()
{
    static BukaUpdate f = updateBawaan;
    return f;
}

RincianProsesKpr::BukaBank &RincianProsesKpr::bukaBank()
{
    static BukaBank f = bankBawaan;
    return f;
}

RincianProsesKpr::BukaBerkas &RincianProsesKpr::bukaBerkas()
{
    static BukaBerkas f = berkasBawaan;
    return f;
}

// The base class is initialised before the members, so the title, the subtitle and the pill are
// read from `proses` before it is moved into _p.
RincianProsesKpr::RincianProsesKpr(ProsesKpr proses, std::shared_ptr<KaveraApi> api,
                                   HasilBersama<QList<OpsiStatus>> opsiHasil, MuatUlang muatUlang,
                                   QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(proses.konsumen(), kpr::kepalaDetail(proses),
                     new Pill(labelStatusKpr(proses.status()), warnaPeran(kpr::warnaStatus(proses.status()))),
                     std::move(dialog), parent)
    , _p(std::move(proses))
    , _api(std::move(api))
    , _opsiHasil(std::move(opsiHasil))
    , _muatUlang(std::move(muatUlang))
{
    setObjectName(QStringLiteral("detailKpr"));
    setLebarMaks(kLebar);
    _pill = status();
    GayaBilahProgres gaya;
    gaya.tinggi = 7;
    gaya.jalur = &Tok::isian;
    gaya.durasiMs = 420;
    // Made once here and not in _bangun, which only moves it into each new body.
    _bilah = new BilahProgres(this, gaya);
    _bilah->setObjectName(QStringLiteral("detailKpr.bilah"));
    _bilah->setNilai(_p.persen());
    _bangun();
}

QCoro::Task<void> RincianProsesKpr::buka(QWidget *konteks, ProsesKpr proses, std::shared_ptr<KaveraApi> api,
                                         HasilBersama<QList<OpsiStatus>> opsiHasil, MuatUlang muatUlang)
{
    // The builder holds copies of its arguments, and each detail it makes gets copies of its own.
    // `konteks` stays a bare pointer and is read only while the detail is being built.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *w = new RincianProsesKpr(proses, api, opsiHasil, muatUlang, dp, &d);
        // The detail closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, w, [dp] {
                // The dialog may have gone before its page, hence the QPointer.
                if (dp)
                    dp->tutup();
            });
        return w;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    co_await std::move(t);
}

bool RincianProsesKpr::_terbuka() const
{
    // False as soon as the dialog starts to close, not only when it is gone, so a reload that ends
    // during the closing does not rebuild the body.
    return dialog() && !dialog()->menutup();
}

// ---- building

void RincianProsesKpr::_bangun()
{
    // Builds a new body each time, from the constructor and twice from _ubah. The part pointers
    // are set anew here, and those of parts that are not shown go back to null, so a caller must
    // not keep one across a rebuild.
    const bool sempit = Layar::sempit(this);
    QPointer<RincianProsesKpr> hidup(this);

    // The header follows the file shown (its state may have moved with a reload).
    if (auto *judul = findChild<TeksTema *>(QStringLiteral("kerangka.judul")))
        judul->setTeks(_p.konsumen());
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        sub->setTeks(kpr::kepalaDetail(_p));
        sub->setVisible(!sub->teks().isEmpty());
    }
    const QString labelStatus = labelStatusKpr(_p.status());
    if (_pill && _pill->teks() != labelStatus && _pill->parentWidget() && _pill->parentWidget()->layout()) {
        // The pill is exchanged in place, and only when its label differs. replaceWidget hands the
        // old layout item to the caller, hence the delete, but leaves the old pill itself alive,
        // so that is hidden at once and deleted later.
        auto *baru = new Pill(labelStatus, warnaPeran(kpr::warnaStatus(_p.status())), _pill->parentWidget());
        delete _pill->parentWidget()->layout()->replaceWidget(_pill, baru);
        _pill->hide();
        _pill->deleteLater();
        _pill = baru;
    }
    if (_pill)
        _pill->setObjectName(QStringLiteral("detailKpr.status"));

    auto *isi = wadah(bungkusIsi());
    auto *v = new QVBoxLayout(isi);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);

    // The facts.
    _fakta.clear();
    auto *kotak = new KotakFakta(isi);
    auto *vf = new QVBoxLayout(kotak);
    vf->setContentsMargins(16, 12, 16, 12);
    vf->setSpacing(8);
    for (const kpr::FaktaKpr &f : kpr::faktaDetail(_p)) {
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        auto *label = new TeksTema(f.label, GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 1), kotak);
        // One fixed width for all labels lines the values up in a column.
        label->setFixedWidth(sempit ? 100 : 110);
        auto *nilai = new TeksTema(f.nilai, GayaTeksTema::dengan(13, 500, &Tok::teks, 0), kotak);
        nilai->setObjectName(QStringLiteral("detailKpr.fakta"));
        h->addWidget(label, 0, Qt::AlignTop);
        h->addWidget(nilai, 1);
        vf->addLayout(h);
        _fakta << nilai;
    }
    v->addWidget(kotak);

    // The actions.
    auto *aksi = wadah(isi);
    // Both arms of the choice need one common type, so one is cast to QBoxLayout and the other
    // converts by itself.
    QBoxLayout *ha = sempit ? static_cast<QBoxLayout *>(new QVBoxLayout(aksi)) : new QHBoxLayout(aksi);
    ha->setContentsMargins(0, 0, 0, 0);
    ha->setSpacing(10);
    // Stays enabled while busy: lihatBerkas does not check _sibuk and changes nothing that a
    // reload works on.
    _berkas = new Tombol(
        QStringLiteral("Berkas Konsumen"),
        [hidup] { jalankan(hidup, [](RincianProsesKpr *d) { return d->lihatBerkas(); }); }, aksi, GayaTombol::tonal(),
        QStringLiteral("upload_file"));
    _berkas->setObjectName(QStringLiteral("detailKpr.berkas"));
    ha->addWidget(_berkas);
    _isiBank = nullptr;
    // The same condition as in isiBank, so the button is there just when the action would run.
    // After a reload brings a file with a bank, the rebuild can leave it out.
    if (kpr::bisaIsiBank(_p)) {
        _isiBank = new Tombol(
            QStringLiteral("Isi Bank KPR"),
            [hidup] { jalankan(hidup, [](RincianProsesKpr *d) { return d->isiBank(); }); }, aksi, GayaTombol::tonal(),
            QStringLiteral("account_balance"));
        _isiBank->setObjectName(QStringLiteral("detailKpr.isiBank"));
        _isiBank->setEnabled(!_sibuk);
        ha->addWidget(_isiBank);
    }
    if (!sempit)
        ha->addStretch(1);
    v->addWidget(aksi);

    // The progress: the bar lives on across rebuilds, so that it moves to a new value.
    auto *hp = new QHBoxLayout;
    hp->setSpacing(12);
    // The bar has to leave the old body before setIsi puts the new one in its place. Changing the
    // parent hides a widget in Qt, which is why show() follows below.
    _bilah->setParent(isi);
    _bilah->setWarna(warnaPeran(kpr::warnaStatus(_p.status())));
    _bilah->setNilai(_p.persen());
    _bilah->show();
    _persen = new TeksTema(_p.teksPersen(), GayaTeksTema::dengan(13.5, 700, &Tok::teks, 1), isi);
    _persen->setObjectName(QStringLiteral("detailKpr.persen"));
    hp->addWidget(_bilah, 1, Qt::AlignVCenter);
    hp->addWidget(_persen, 0, Qt::AlignVCenter);
    v->addLayout(hp);

    // The steps.
    auto *hj = new QHBoxLayout;
    hj->setSpacing(8);
    hj->addWidget(new TeksTema(QStringLiteral("Tahapan"), GayaTeksTema::dengan(15, 700, &Tok::teks, 1), isi), 1);
    _putar = nullptr;
    // The spinner exists only in a body built while busy; the rebuild after the reload leaves it
    // out.
    if (_sibuk) {
        _putar = new IndikatorPutar(16, 2, isi);
        _putar->setObjectName(QStringLiteral("detailKpr.putar"));
        hj->addWidget(_putar, 0, Qt::AlignVCenter);
    }
    v->addLayout(hj);

    _pemberitahuan = nullptr;
    const QString tanpaTahap = kpr::pemberitahuanTanpaTahap(_p);
    if (!tanpaTahap.isEmpty()) {
        auto *k = new KotakTanpaTahap(tanpaTahap, isi);
        _pemberitahuan = k->teksTampil;
        v->addWidget(k);
    }

    auto *garis = wadah(isi);
    auto *vt = new QVBoxLayout(garis);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->setSpacing(0);
    // Stays an empty function while busy, so the rows are built without an action.
    std::function<void(const TahapKpr &)> onUpdate;
    if (!_sibuk)
        onUpdate = [hidup](const TahapKpr &t) { jalankan(hidup, [t](RincianProsesKpr *d) { return d->update(t); }); };
    _baris = BarisTahapKpr::untukProses(_p, onUpdate, garis);
    GayaMuncul gm;
    gm.jarak = 8;
    for (qsizetype i = 0; i < _baris.size(); ++i) {
        BarisTahapKpr *b = _baris.at(i);
        // Name and position together keep the keys apart even when two steps share a name: a step
        // "Akad" at index 2 gets "detailKpr.tahap.Akad.2". The same step at the same place has the
        // same key after a rebuild.
        const QString kunci = QStringLiteral("detailKpr.tahap.") + b->tampil().nama + u'.' + QString::number(i);
        vt->addWidget(new Muncul(b, static_cast<int>(i), garis, kunci, true, gm));
    }
    v->addWidget(garis);
    setIsi(isi);
}

// ---- actions

QCoro::Task<void> RincianProsesKpr::update(TahapKpr tahap)
{
    if (_sibuk)
        co_return;
    QPointer<RincianProsesKpr> hidup(this);
    // The form gets a copy of the file as it was at the tap, so a later change of _p does not
    // reach it.
    const ProsesKpr p = _p;
    const std::shared_ptr<KaveraApi> api = _api;
    const HasilBersama<QList<OpsiStatus>> opsi = _opsiHasil;
    QCoro::Task<void> t =
        _ubah([hidup, p, tahap, api, opsi]() { return bukaUpdate()(hidup.data(), p, tahap, api, opsi); });
    co_await std::move(t);
}

QCoro::Task<void> RincianProsesKpr::isiBank()
{
    // Checked again here because the method is public and can be called without the button.
    if (_sibuk || !kpr::bisaIsiBank(_p))
        co_return;
    QPointer<RincianProsesKpr> hidup(this);
    const ProsesKpr p = _p;
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<void> t = _ubah([hidup, p, api]() { return bukaBank()(hidup.data(), p, api); });
    co_await std::move(t);
}

QCoro::Task<void> RincianProsesKpr::lihatBerkas()
{
    // Nothing is reloaded afterwards: the documents are not part of the file.
    QCoro::Task<bool> t = bukaBerkas()(this, _p.konsumenId(), _p.proyekId(), _api->session, _p.propId());
    // No member is touched after the wait, so the detail may be gone by then.
    co_await std::move(t);
}

QCoro::Task<void> RincianProsesKpr::_ubah(BukaForm buka)
{
    // The common path of the two forms. `buka` opens the form, and only an answer of true leads to
    // a reload.
    QPointer<RincianProsesKpr> hidup(this);
    QCoro::Task<std::optional<bool>> t = buka();
    const std::optional<bool> hasil = co_await std::move(t);
    // Both an empty answer and false differ from true and end here. The test of `hidup` must stay
    // first, as the others read members. _sibuk is asked again because another form may have been
    // saved meanwhile and its reload may still run.
    if (!hidup || !hidup->_terbuka() || hasil != true || hidup->_sibuk)
        co_return;
    // Set before _bangun, which reads it to place the spinner, disable the bank button and leave
    // the steps without an action. The signal comes last, so that a listener finds the new parts.
    _sibuk = true;
    _bangun();
    emit berubah();

    std::optional<ProsesKpr> baru;
    try {
        // A detail without a reload function takes the same way as a failed reload: the catch
        // below leaves `baru` empty.
        if (!_muatUlang)
            throw std::runtime_error("no reload");
        QCoro::Task<std::optional<ProsesKpr>> muat = _muatUlang();
        baru = co_await std::move(muat);
    } catch (...) {
        // The opener's list shows its own failure; the previous copy stays here.
        baru.reset();
    }
    if (!hidup || !hidup->_terbuka())
        co_return;
    // An empty result keeps the copy shown so far; the busy state ends in either case.
    if (baru)
        _p = std::move(*baru);
    _sibuk = false;
    _bangun();
    emit berubah();
}

} // namespace lotwise
