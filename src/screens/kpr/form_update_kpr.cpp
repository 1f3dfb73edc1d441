/*
 * Runs the dialog that edits one step of a mortgage file: its process date, expiry, status, result
 * and note. The note lives in _ket and the other inputs in _isian; the setters change _isian and
 * then call _perbarui, which writes the state back into the controls. The result options come
 * later, from a shared result that _muatOpsi awaits, and saving stays off while there are none.
 * kirim checks the input, asks for confirmation, locks the form and sends it, then either closes
 * the dialog with true or unlocks it with the message it got.
 */
#include "screens/kpr/form_update_kpr.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "models/penjualan.h"
#include "screens/kpr/konfirmasi_kpr.h"
#include "services/kavera_api.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/snack.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The confirmation: the title, the text, "Tidak" and "Iya, Simpan"; a tap outside is a no.
QCoro::Task<bool> dialogKonfirmasi(QWidget *konteks, QString judul, QString teks)
{
    QCoro::Task<bool> t = tanyaSimpanKpr(konteks, std::move(judul), std::move(teks));
    co_return co_await std::move(t);
}

// These texts are both the segment labels and the values its callback compares, so display and
// logic change together.
const QString kSudah = QStringLiteral("Sudah Proses");
const QString kBelum = QStringLiteral("Belum Proses");

} // namespace

FormUpdateKpr::Konfirmasi &FormUpdateKpr::konfirmasi()
{
    static Konfirmasi f = dialogKonfirmasi;
    return f;
}

FormUpdateKpr::Simpan &FormUpdateKpr::simpan()
{
    // The lambda captures nothing on purpose of lifetime: a coroutine reads captures through the
    // lambda object, whereas its by-value parameters are kept in its own frame across the wait.
    static Simpan f = [](std::shared_ptr<KaveraApi> api, FormBody body, QString detail) -> QCoro::Task<BookingResult> {
        QCoro::Task<BookingResult> t = api->simpanProsesKpr(std::move(body), std::move(detail));
        BookingResult r = co_await std::move(t);
        co_return r;
    };
    return f;
}

// Order matters here. The subtitle is made from copies of proses and tahap before both are moved
// into _isian, and the note is then seeded from _isian because tahap has already been given away.
FormUpdateKpr::FormUpdateKpr(ProsesKpr proses, TahapKpr tahap, std::shared_ptr<KaveraApi> api,
                             HasilBersama<QList<OpsiStatus>> opsiHasil, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Update Proses"), IsianUpdateKpr(proses, tahap).subjudul(), nullptr,
                     std::move(dialog), parent)
    , _api(std::move(api))
    , _opsiHasil(std::move(opsiHasil))
    , _isian(std::move(proses), std::move(tahap))
    , _ket(std::make_unique<TeksIsian>(_isian.tahap().keterangan()))
{
    setObjectName(QStringLiteral("formUpdateKpr"));
    setLebarMaks(kLebar);
    // The scroll area takes ownership of the new bar and deletes the old one. The lookup goes by
    // object name, so without a match the frame simply keeps its standard bar.
    if (auto *gulir = findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")))
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
    // One line of subtitle, so that the frame's height is known from its content.
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }
    // Body and footer have to exist before _perbarui runs, since it uses their widgets without
    // null tests. _muatOpsi comes last because it may finish at once, if the options are already
    // there, and then calls _perbarui itself.
    setIsi(_bangunIsi());
    setKaki(_bangunKaki());
    // A tap outside or Escape asks before it drops what was entered.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(), [this] {
        // Inputs that are not set become an empty text, or -1 for the month, which cannot be
        // mistaken for the 1 to 3 that pilihBulan accepts.
        return QStringList{_isian.tanggalProses().toString(Qt::ISODate), _isian.hasil().value_or(QString()),
                           QString::number(_isian.bulanExp().value_or(-1)), _isian.expired().toString(Qt::ISODate),
                           _ket->teks()};
    });
    _pantau->tandaiAwal();
    _perbarui();
    _muatOpsi();
}

FormUpdateKpr::~FormUpdateKpr()
{
    // The note's field listens to its text: it goes first, after giving up the focus.
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // Members are destroyed after this body and the remaining child widgets later still, in the
    // QWidget destructor. Left to that order, the field would outlive _ket. Deleting it here also
    // removes it from its parent's children, so it is not deleted twice.
    delete _fieldKet;
    _fieldKet = nullptr;
    _ket->lepas();
}

QCoro::Task<std::optional<bool>> FormUpdateKpr::buka(QWidget *konteks, ProsesKpr proses, TahapKpr tahap,
                                                     std::shared_ptr<KaveraApi> api,
                                                     HasilBersama<QList<OpsiStatus>> opsiHasil)
{
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormUpdateKpr(proses, tahap, api, opsiHasil, dp, &d);
        // The form closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                // Closes without a value, so the opener sees a dismissal rather than a "Batal".
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // An empty answer is passed on as such; turning it into false would make a dismissal look like
    // the cancel button.
    if (!jawab)
        co_return std::nullopt;
    co_return jawab->toBool();
}

QString FormUpdateKpr::keterangan() const
{
    return _ket->teks();
}

QCoro::Task<void> FormUpdateKpr::_muatOpsi()
{
    QPointer<FormUpdateKpr> hidup(this);
    // A local copy of the shared result, so that the wait does not depend on a member of a form
    // that may be destroyed meanwhile.
    HasilBersama<QList<OpsiStatus>> h = _opsiHasil;
    QList<OpsiStatus> opsi;
    try {
        opsi = co_await h;
    } catch (...) {
        // The opener's list replaces a failed read; a failure here leaves the picker empty.
    }
    if (!hidup)
        co_return;
    _opsi = opsiTampil(opsi);
    // Set after a failed read too: it says that the wait is over, not that there are options.
    _opsiTiba = true;
    _perbarui();
    emit berubah();
}

// ---- parts

QWidget *FormUpdateKpr::_bangunIsi()
{
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("kpr.update.isi"));
    auto *v = tumpuk(isi, 14);
    QPointer<FormUpdateKpr> hidup(this);

    _fieldTanggal = new DateField(
        QStringLiteral("Tanggal Proses *"), _isian.tanggalProses(), true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->gantiTanggal(d);
        },
        QDate(2015, 1, 1), QDate::currentDate(), isi);
    _fieldTanggal->setObjectName(QStringLiteral("kpr.update.tanggal"));
    v->addWidget(_fieldTanggal);

    // Left empty here: _perbarui fills it, because its content depends on the process date. The
    // result's container below is likewise filled later, by _bangunHasil.
    _bagianExpired = wadah(isi);
    _bagianExpired->setObjectName(QStringLiteral("kpr.update.expired"));
    tumpuk(_bagianExpired, 10);
    v->addWidget(_bagianExpired);

    auto *bagianStatus = wadah(isi);
    auto *vs = tumpuk(bagianStatus, 6);
    vs->addWidget(
        new TeksTema(QStringLiteral("Status"), GayaTeksTema::dengan(12.5, 600, &Tok::teksSekunder), bagianStatus));
    _status = new SegmenPil(
        {kSudah, kBelum}, _isian.sudahProses() ? kSudah : kBelum,
        [hidup](const QString &s) {
            if (hidup)
                hidup->setSudahProses(s == kSudah);
        },
        bagianStatus);
    _status->setObjectName(QStringLiteral("kpr.update.status"));
    vs->addWidget(_status, 0, Qt::AlignLeft);
    v->addWidget(bagianStatus);

    _wadahHasil = wadah(isi);
    tumpuk(_wadahHasil);
    v->addWidget(_wadahHasil);

    const KeadaanIsian ctx;
    OpsiTeks ok;
    ok.maxLines = 2;
    _fieldKet = isian::teks(ctx, *_ket, QStringLiteral("Keterangan"), QStringLiteral("notes"), ok, isi);
    _fieldKet->setObjectName(QStringLiteral("kpr.update.keterangan"));
    v->addWidget(_fieldKet);

    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::bahaya, 3), isi);
    _teksGalat->setObjectName(QStringLiteral("kpr.update.galat"));
    v->addWidget(_teksGalat);
    return isi;
}

// Compares only the number of options. Going from 0 to 4 builds a new field, while a further call
// with 4 keeps it. The first call builds one even with no options, so _perbarui can rely on
// _fieldHasil afterwards.
void FormUpdateKpr::_bangunHasil()
{
    // Made afresh when the number of options changes, so that the preset result shows once the
    // options have come.
    if (_fieldHasil && _jumlahOpsiHasil == _opsi.size())
        return;
    delete _fieldHasil;
    _jumlahOpsiHasil = _opsi.size();
    QPointer<FormUpdateKpr> hidup(this);
    _fieldHasil = new PickerField(QStringLiteral("Hasil Proses *"), std::nullopt, QString(),
                                  QStringLiteral("fact_check"), [hidup]() -> QCoro::Task<void> {
                                      // The menu reports through its own callback, so this task
                                      // ends without waiting for a choice; the chosen id arrives
                                      // in setHasil.
                                      if (hidup)
                                          hidup->bukaHasil();
                                      co_return;
                                  });
    _fieldHasil->setObjectName(QStringLiteral("kpr.update.hasil"));
    _fieldHasil->setParent(_wadahHasil);
    _wadahHasil->layout()->addWidget(_fieldHasil);
    // setParent leaves a widget hidden, so it has to be shown explicitly.
    _fieldHasil->show();
}

QWidget *FormUpdateKpr::_bangunKaki()
{
    auto *kaki = wadah(nullptr);
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    QPointer<FormUpdateKpr> hidup(this);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("kpr.update.batal"));
    _simpan = new Tombol(
        QStringLiteral("Simpan"),
        [hidup] {
            // The returned task is dropped; QCoro lets the coroutine run on to its end by itself.
            if (hidup)
                hidup->kirim();
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(QStringLiteral("kpr.update.simpan"));
    // This runs inside the constructor, so the width is judged by the parent where there is one.
    const bool sempit = Layar::sempit(parentWidget() ? parentWidget() : this);
    if (!sempit)
        h->addStretch(1);
    h->addWidget(_batal, sempit ? 1 : 0);
    h->addWidget(_simpan, sempit ? 1 : 0);
    return kaki;
}

// Brings the controls in line with _isian, _opsi, _galat and _sibuk. The expiry part is torn down
// and made anew on each call, so _fieldExpired, _chip and _hint must not be kept by anyone beyond
// the next call.
void FormUpdateKpr::_perbarui()
{
    QPointer<FormUpdateKpr> hidup(this);
    const bool aktif = !_sibuk;
    _fieldTanggal->setNilai(_isian.tanggalProses());
    _fieldTanggal->setEnabled(aktif);

    // The expiry controls, made again with the range of the process date.
    auto *ve = static_cast<QVBoxLayout *>(_bagianExpired->layout());
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so both
    // are deleted. The chips sit one level down: their row is an item that is itself a layout and
    // has to be emptied first. Spacers have no widget, and deleting null does nothing.
    while (QLayoutItem *it = ve->takeAt(0)) {
        if (QWidget *w = it->widget())
            delete w;
        else if (QLayout *l = it->layout())
            while (QLayoutItem *anak = l->takeAt(0)) {
                delete anak->widget();
                delete anak;
            }
        delete it;
    }
    // Reset before the branch, because nothing is made in their place when no expiry applies.
    _fieldExpired = nullptr;
    _chip.clear();
    _hint = nullptr;
    _bagianExpired->setVisible(_isian.expiredBerlaku());
    if (_isian.expiredBerlaku()) {
        // The expiry may lie between the process date and 36 months after it: for 10 March 2024
        // the range ends on 10 March 2027. A new process date therefore needs a new field.
        const QDate awal = _isian.tanggalProses();
        _fieldExpired = new DateField(
            QStringLiteral("Tanggal SP3K Expired *"), _isian.expired(), aktif,
            [hidup](const QDate &d) {
                if (hidup)
                    hidup->pilihExpired(d);
            },
            awal, tambahBulan(awal, 36), _bagianExpired);
        _fieldExpired->setObjectName(QStringLiteral("kpr.update.tanggalExpired"));
        _fieldExpired->setEnabled(aktif);
        ve->addWidget(_fieldExpired);
        // The hint follows the chips, or goes under them on a narrow window.
        const bool sempit = Layar::sempit(this);
        auto *baris = new QHBoxLayout;
        baris->setSpacing(8);
        // An empty bulanExp equals no n, so in that case no chip is lit.
        for (int n = 1; n <= 3; ++n) {
            auto *c = new ChipPil(
                QString::number(n) + QStringLiteral(" bulan"), _isian.bulanExp() == n,
                [hidup, n] {
                    if (hidup)
                        hidup->pilihBulan(n);
                },
                std::nullopt, QString(), false, _bagianExpired);
            c->setObjectName(QStringLiteral("kpr.update.bulan") + QString::number(n));
            c->setEnabled(aktif);
            _chip << c;
            baris->addWidget(c);
        }
        _hint = new TeksTema(_isian.hintExpired(), GayaTeksTema::dengan(12, 400, &Tok::teksRedup), _bagianExpired);
        _hint->setObjectName(QStringLiteral("kpr.update.hintExpired"));
        if (!sempit) {
            baris->addSpacing(4);
            baris->addWidget(_hint);
        }
        baris->addStretch(1);
        ve->addLayout(baris);
        if (sempit)
            ve->addWidget(_hint);
    }

    _status->setNilai(_isian.sudahProses() ? kSudah : kBelum);
    _status->setEnabled(aktif);

    // Has to come before the value is set, since it creates or replaces the field.
    _bangunHasil();
    // The name is looked up by id. A preset result whose option has not arrived shows as empty,
    // while its id stays in _isian and appears once the options are in.
    std::optional<QString> tampil;
    for (const OpsiStatus &o : _opsi)
        if (_isian.hasil() && o.id == *_isian.hasil())
            tampil = o.nama.toUpper();
    _fieldHasil->setNilai(tampil);
    _fieldHasil->setEnabled(aktif);

    _fieldKet->setEnabled(aktif);
    _teksGalat->setTeks(_galat.value_or(QString()));
    _teksGalat->setVisible(_galat.has_value());

    _batal->setEnabled(aktif);
    tombolTutup()->setEnabled(aktif);
    _simpan->setLabel(_sibuk ? QStringLiteral("Menyimpan…") : QStringLiteral("Simpan"));
    _simpan->setSibuk(_sibuk);
    // Without options there is nothing to choose as a result, and kirim would return at once.
    _simpan->setEnabled(aktif && !_opsi.isEmpty());
    tataUlang();
    // Shown or hidden parts change the content's height once the layouts have run: the frame
    // follows then too.
    QTimer::singleShot(0, this, [hidup] {
        if (hidup)
            hidup->tataUlang();
    });
}

// ---- actions

void FormUpdateKpr::gantiTanggal(const QDate &tanggal)
{
    if (_sibuk || !tanggal.isValid())
        return;
    // Goes through _perbarui like the other setters, which here also moves the range of the expiry
    // field.
    _isian.gantiTanggal(tanggal);
    _perbarui();
}

void FormUpdateKpr::pilihExpired(const QDate &tanggal)
{
    if (_sibuk || !tanggal.isValid())
        return;
    _isian.pilihExpired(tanggal);
    _perbarui();
}

void FormUpdateKpr::pilihBulan(int n)
{
    // The same bounds as the chips made in _perbarui; a fourth chip would need both changed.
    if (_sibuk || n < 1 || n > 3)
        return;
    _isian.pilihBulan(n);
    _perbarui();
}

void FormUpdateKpr::setSudahProses(bool sudah)
{
    if (_sibuk)
        return;
    // The error line is left as it is: only kirim sets or clears it.
    _isian.setSudahProses(sudah);
    _perbarui();
}

void FormUpdateKpr::setHasil(const QString &id)
{
    if (_sibuk)
        return;
    _isian.setHasil(id);
    _perbarui();
}

void FormUpdateKpr::bukaHasil()
{
    if (_sibuk || _opsi.isEmpty())
        return;
    QList<EntriMenu> entri;
    for (const OpsiStatus &o : _opsi) {
        // The menu shows the name in capitals, as the field does, but carries the plain id, which
        // is what setHasil stores.
        EntriMenu e = EntriMenu::item(o.id, o.nama.toUpper());
        e.pilih = _isian.hasil() && *_isian.hasil() == o.id;
        entri.append(e);
    }
    QPointer<FormUpdateKpr> hidup(this);
    // The choice may come after the form has gone, hence the guard; setHasil also ignores it while
    // a save runs.
    bukaMenuIsian(_fieldHasil, entri, [hidup](const QString &id) {
        if (hidup)
            hidup->setHasil(id);
    });
}

QCoro::Task<void> FormUpdateKpr::kirim()
{
    if (_sibuk || _opsi.isEmpty())
        co_return;
    QPointer<FormUpdateKpr> hidup(this);
    // Problems in the input are reported before the question, so the user is not asked to confirm
    // something that cannot be sent.
    if (const std::optional<QString> m = _isian.masalah()) {
        _galat = *m;
        _perbarui();
        emit berubah();
        co_return;
    }
    QCoro::Task<bool> tk = konfirmasi()(this, QStringLiteral("Simpan update proses?"), _isian.teksKonfirmasi(_opsi));
    const bool ya = co_await std::move(tk);
    // The form is not locked while the question is open, so another kirim may have begun saving;
    // _sibuk is tested again for that.
    if (!hidup || !ya || _sibuk)
        co_return;
    // The lock has two halves: _perbarui disables the controls from _sibuk, but the barrier is
    // switched by hand. Any path that keeps the form open has to undo both, as the failure path
    // below does.
    _sibuk = true;
    _galat.reset();
    // A tap outside must not close the form while its save runs: the save would land unseen.
    if (dialog())
        dialog()->setBarrierDismissible(false);
    _perbarui();
    emit berubah();

    // Read once, so that the sent body and the activity text carry the same note.
    const QString ket = _ket->teks();
    FormBody body = _isian.body(ket);
    const QString detail = _isian.detailAktivitas(_opsi, ket);
    const std::shared_ptr<KaveraApi> api = _api;
    QCoro::Task<BookingResult> ts = simpan()(api, std::move(body), detail);
    const BookingResult hasil = co_await std::move(ts);
    if (!hidup)
        co_return;
    if (hasil.ok) {
        // Looked up before the dialog closes, because the message is shown on that window
        // afterwards.
        QWidget *tuan = dialog() ? dialog()->window() : window();
        if (dialog())
            dialog()->tutup(QVariant(true));
        snack::tampil(tuan, hasil.pesan);
        co_return;
    }
    // Refused, failed or unanswered: the form stays with every input as it was.
    _sibuk = false;
    _galat = hasil.pesan;
    if (dialog())
        dialog()->setBarrierDismissible(true);
    _perbarui();
    emit berubah();
}

} // namespace lotwise
