/*
 * Shows a dialog that gives one employee extra roles, and holds the employee data it picks from.
 * buka() opens the dialog and awaits its answer; the edited settings arrive as a copy, so nothing
 * is written back to the caller except the returned value. The body has two forms, a searchable
 * employee list while no person is chosen and role chips once one is, and _bangun() replaces it
 * whole when the choice changes or when data news arrives before a choice. A chosen person and the
 * ticks live outside the widgets, so they survive each rebuild.
 */
#include "screens/peran/dialog_peran_tambahan.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "theme.h"
#include "widgets/daftar_orang.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/tata_bungkus.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

QString atauStrip(const QString &t)
{
    return t.isEmpty() ? QStringLiteral("-") : t;
}

// The search field moves the marked row with the arrow keys and picks it with Enter.
class KendaliCari final : public QObject {
public:
    // The parent given here is the search field, so the filter goes when that field does.
    KendaliCari(DaftarOrang *daftar, QScrollArea *gulir, QObject *parent)
        : QObject(parent)
        , _daftar(daftar)
        , _gulir(gulir)
    {
    }

protected:
    // Works on the search field's events before the field sees them, so focus can stay in the text
    // while the list is steered. Other keys and event types pass on untouched.
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !_daftar)
            return QObject::eventFilter(obj, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Down || k == Qt::Key_Up) {
            _daftar->setTanda(_daftar->tanda() + (k == Qt::Key_Down ? 1 : -1));
            // Aims at the middle of the marked row with one row height as margin. Row 3 of height
            // H has its middle at 3.5 H, so 2.5 H to 4.5 H is brought into view: the row itself
            // and half a row on either side.
            if (_gulir && _daftar->tanda() >= 0)
                _gulir->ensureVisible(0, _daftar->tanda() * DaftarOrang::kTinggiBaris + DaftarOrang::kTinggiBaris / 2,
                                      0, DaftarOrang::kTinggiBaris);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter is consumed even when nothing is marked, so it does not travel on to the field
            // or the dialog around it.
            _daftar->pilihBaris(_daftar->tanda());
            return true;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    // A rebuild of the dialog body can remove the list and its scroll area, so both are held
    // weakly and tested before use.
    QPointer<DaftarOrang> _daftar;
    QPointer<QScrollArea> _gulir;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// DataKaryawan

void DataKaryawan::setMemuat()
{
    // Only the state and the error text change; the employees and titles of an earlier load stay
    // stored, so the state has to be looked at to know whether they are current.
    _keadaan = Keadaan::memuat;
    _galat.clear();
    emit berubah();
}

void DataKaryawan::setGagal(const QString &galat)
{
    _keadaan = Keadaan::gagal;
    _galat = galat;
    emit berubah();
}

void DataKaryawan::setSiap(const QList<Baris> &rows)
{
    // Both lists come from the same rows and are filled before the signal goes out, because an
    // open dialog rebuilds from them while handling it.
    _karyawan = atur_peran::karyawanDari(rows);
    _jabatan = atur_peran::jabatanDari(rows);
    _keadaan = Keadaan::siap;
    _galat.clear();
    emit berubah();
}

// ---------------------------------------------------------------------------------------------
// DialogPeranTambahan

DialogPeranTambahan::DialogPeranTambahan(PengaturanPeran salinan, DataKaryawan *sumber,
                                         std::optional<PeranTambahan> lama, QPointer<DialogMotion> dialog,
                                         QWidget *parent)
    : KerangkaDialog(lama ? QStringLiteral("Ubah peran ") + lama->nama : QStringLiteral("Tambah peran untuk karyawan"),
                     {}, nullptr, std::move(dialog), parent)
    , _salinan(std::move(salinan))
    , _data(sumber)
    , _lama(std::move(lama))
{
    setObjectName(QStringLiteral("dialogPeranTambahan"));
    setLebarMaks(kLebar);
    if (_lama) {
        // The employee as the back office knows them now, when the list holds them.
        _orang = atur_peran::orangUntuk(*_lama, _data ? _data->karyawan() : QList<KaryawanPeran>());
        // The ticks start from the stored entry itself, while the person's record may be refreshed
        // from the employee list.
        _dicentang = _lama->peran;
    }

    QPointer<DialogPeranTambahan> hidup(this);
    auto *kaki = wadah(this);
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addStretch(1);
    auto *batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            // Closing without a value is what makes buka() return nothing.
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup();
        },
        kaki, GayaTombol::garis());
    batal->setObjectName(QStringLiteral("peranTambahan.batal"));
    h->addWidget(batal);
    _simpan = new Tombol(
        QStringLiteral("Simpan"),
        [hidup] {
            // The value true only marks the answer as a save. The entry itself is read from the
            // form by the close handler in buka(). The condition is tested again here, apart from
            // the button's enabled state.
            if (hidup && hidup->bolehSimpan() && hidup->dialog())
                hidup->dialog()->tutup(QVariant(true));
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(QStringLiteral("peranTambahan.simpan"));
    h->addWidget(_simpan);
    setKaki(kaki);

    // A tap outside or Escape asks before it drops a pick or changed ticks.
    if (this->dialog())
        this->dialog()->setAdaPerubahan(
            [hidup, awal = _orang ? std::optional<QString>(_orang->id) : std::nullopt, centang = _dicentang] {
                if (!hidup)
                    return false;
                // Compares with the person and ticks captured when the dialog was built. The
                // person counts by id alone, and a new dialog starts with none, so picking anyone
                // is already a change.
                const std::optional<QString> kini =
                    hidup->_orang ? std::optional<QString>(hidup->_orang->id) : std::nullopt;
                return kini != awal || hidup->_dicentang != centang;
            });
    if (_data)
        connect(_data, &DataKaryawan::berubah, this, [hidup] {
            // News about the data matters only while the list part is showing. Once a person is
            // chosen the body draws on _salinan and _orang alone, so it is left as it is.
            if (hidup && !hidup->_orang)
                hidup->_bangun();
        });
    // Comes after the footer is made, because _bangun() ends by enabling or disabling _simpan.
    _bangun();
}

QCoro::Task<std::optional<PeranTambahan>> DialogPeranTambahan::buka(QWidget *konteks, PengaturanPeran salinan,
                                                                    DataKaryawan *sumber,
                                                                    std::optional<PeranTambahan> lama)
{
    // The entry travels through shared storage: the close handler fills it while the form still
    // exists, and the coroutine reads it after the wait, when the form may be gone.
    auto hasil = std::make_shared<std::optional<PeranTambahan>>();
    QPointer<DataKaryawan> dp(sumber);
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dm(&d);
        auto *f = new DialogPeranTambahan(salinan, dp, lama, dm, &d);
        QPointer<DialogPeranTambahan> fp(f);
        QObject::connect(&d, &DialogMotion::ditutup, f, [fp, hasil](const std::optional<QVariant> &v) {
            // The value is empty on cancel, which leaves the shared entry unset.
            if (fp && v)
                *hasil = fp->hasil();
        });
        // The dialog closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dm] {
                if (dm)
                    dm->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // No answer means cancelled or closed from outside, for instance because the page went away.
    if (!jawab)
        co_return std::nullopt;
    std::optional<PeranTambahan> h = *hasil;
    co_return h;
}

bool DialogPeranTambahan::bolehSimpan() const
{
    // An entry without any extra role cannot be saved from here, so unticking the last chip
    // disables the button.
    return _orang.has_value() && !_dicentang.isEmpty();
}

PeranTambahan DialogPeranTambahan::hasil() const
{
    if (!_orang)
        return {};
    return atur_peran::hasilTambahan(_salinan, *_orang, _dicentang);
}

QString DialogPeranTambahan::_subBaris(const QString &jabatan)
{
    // Many employees share a title, so each title's role label is looked up once and then reused:
    // 40 people with one title cost one lookup. The cached labels fit only as long as _salinan
    // keeps its roles.
    auto it = _labelJabatan.constFind(jabatan);
    if (it == _labelJabatan.constEnd())
        it = _labelJabatan.insert(jabatan, _salinan.untuk(_salinan.peranDari(jabatan)).label);
    return atauStrip(jabatan) + QStringLiteral(" · ") + *it;
}

void DialogPeranTambahan::cari(const QString &teks)
{
    // Stored before the field is touched, which stops a loop. With cari("an") from code, setText()
    // fires the field's callback, which finds the same text already stored and does nothing, so
    // the list is filtered once. When the user types, the callback calls in here and the field
    // already matches.
    _teksCari = teks;
    if (_cari && _cari->edit()->text() != teks)
        _cari->edit()->setText(teks); // its change comes back here
    _saring();
}

void DialogPeranTambahan::_saring()
{
    // There is no list while loading, after a failure or with a person chosen. The search text is
    // kept regardless, and _bangun() applies it when a list appears.
    if (!_daftar || !_data)
        return;
    _daftar->setTampil(atur_peran::saring(_data->karyawan(), _teksCari));
    // Back to the top, since the old scroll position belonged to another set of rows.
    if (_gulir)
        _gulir->verticalScrollBar()->setValue(0);
}

void DialogPeranTambahan::pilihOrang(const KaryawanPeran &k)
{
    // The person is copied, because the argument refers into the data's own list, which a later
    // load can replace. Roles are merged without duplicates: ticks A with stored A and B give A
    // and B.
    _orang = k;
    // The employee's stored extra roles join the ticks made so far.
    if (const std::optional<PeranTambahan> ada = _salinan.tambahanUntuk(k.id))
        for (Peran p : ada->peran)
            if (!_dicentang.contains(p))
                _dicentang.append(p);
    // The list that was clicked goes with the rebuild: not inside its own handler.
    QPointer<DialogPeranTambahan> hidup(this);
    QTimer::singleShot(0, this, [hidup] {
        if (hidup)
            hidup->_bangun();
    });
}

void DialogPeranTambahan::ganti()
{
    // When an existing entry is edited, its employee is fixed; only the roles can change.
    if (_lama)
        return;
    // The ticks and the search text stay, so the list returns filtered as before and the ticks
    // carry over to the next person. The rebuild waits for the event loop because the clicked
    // button is part of the body being replaced.
    _orang.reset();
    QPointer<DialogPeranTambahan> hidup(this);
    QTimer::singleShot(0, this, [hidup] {
        if (hidup)
            hidup->_bangun();
    });
}

void DialogPeranTambahan::centang(Peran p)
{
    if (_dicentang.contains(p))
        _dicentang.removeAll(p);
    else
        _dicentang.append(p);
    // Chips carry no role of their own, so they are matched by position: this call must give the
    // same roles in the same order as the one in _bangun() that created them. The double bound
    // covers the time before the chips exist, when _chip is empty.
    const QList<Peran> boleh = _orang ? atur_peran::pilihanTambahan(_salinan, _orang->jabatan) : QList<Peran>();
    for (int i = 0; i < int(_chip.size()) && i < int(boleh.size()); ++i)
        _chip[i]->setDipilih(_dicentang.contains(boleh[i]));
    _simpan->setEnabled(bolehSimpan());
}

void DialogPeranTambahan::_bangun()
{
    QPointer<DialogPeranTambahan> hidup(this);
    // Each rebuild creates only one of the two forms. Clearing these first keeps the form not
    // built from leaving pointers to widgets of the old body, and lets _saring() and centang() see
    // what is there.
    _cari = nullptr;
    _daftar = nullptr;
    _gulir = nullptr;
    _ganti = nullptr;
    _chip.clear();
    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi, 12);

    if (!_orang) {
        _cari = new KolomCari(
            QStringLiteral("peranTambahan.cari"), QStringLiteral("Cari karyawan"),
            [hidup](const QString &t) {
                // Lets through only text that differs from the stored one, so restoring the text
                // below does not start a search before the list exists.
                if (hidup && t != hidup->_teksCari)
                    hidup->cari(t);
            },
            isi);
        _cari->edit()->setText(_teksCari);
        v->addWidget(_cari);

        auto *ruang = wadah(isi);
        // The same height for spinner, error and list keeps the dialog from changing size when
        // loading ends.
        ruang->setFixedHeight(kTinggiDaftar);
        auto *rv = tumpuk(ruang);
        // A data source that has been destroyed is treated as a failed load, with its own message
        // below.
        const DataKaryawan::Keadaan k = _data ? _data->keadaan() : DataKaryawan::Keadaan::gagal;
        if (k == DataKaryawan::Keadaan::memuat) {
            auto *putar = new IndikatorPutar(32, 3, ruang);
            putar->setObjectName(QStringLiteral("peranTambahan.memuat"));
            rv->addStretch(1);
            rv->addWidget(putar, 0, Qt::AlignCenter);
            rv->addStretch(1);
        } else if (k == DataKaryawan::Keadaan::gagal) {
            auto *galat = new TeksTema(QStringLiteral("Daftar karyawan gagal dimuat: ") +
                                           (_data ? _data->galat() : QStringLiteral("halaman sudah ditutup.")),
                                       GayaTeksTema::dengan(13.5, 500, &Tok::bahaya, 0, Qt::AlignCenter), ruang);
            galat->setObjectName(QStringLiteral("peranTambahan.galat"));
            rv->addStretch(1);
            rv->addWidget(galat);
            rv->addStretch(1);
        } else {
            _gulir = new QScrollArea(ruang);
            _gulir->setFrameShape(QFrame::NoFrame);
            _gulir->setWidgetResizable(true);
            _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            _gulir->setVerticalScrollBar(new BilahGulir);
            _gulir->viewport()->setAutoFillBackground(false);
            // The index counts in the full employee list, not among the rows left by the search.
            // It is checked against the current list because the data can change after the rows
            // were made.
            _daftar = new DaftarOrang([hidup](int i) {
                if (hidup && hidup->_data && i >= 0 && i < int(hidup->_data->karyawan().size()))
                    hidup->pilihOrang(hidup->_data->karyawan().at(i));
            });
            _daftar->setObjectName(QStringLiteral("peranTambahan.daftar"));
            QList<BarisOrang> baris;
            const QList<KaryawanPeran> &semua = _data->karyawan();
            baris.reserve(semua.size());
            // One row per employee, in the order of karyawan(), which is what keeps row numbers
            // and employee indexes equal. Searching only changes which rows are shown.
            for (const KaryawanPeran &o : semua)
                baris.append({o.nama, _subBaris(o.jabatan), Inisial::dariNama(o.nama)});
            _daftar->setOrang(std::move(baris));
            auto *bungkus = wadah(nullptr);
            auto *bv = tumpuk(bungkus);
            bv->addWidget(_daftar);
            // Takes up the spare height so that a few matches stay at the top.
            bv->addStretch(1);
            _gulir->setWidget(bungkus);
            bungkus->setAutoFillBackground(false); // the dialog's surface shows through
            rv->addWidget(_gulir);
            // Installed only now because it needs both the list and the scroll area.
            _cari->edit()->installEventFilter(new KendaliCari(_daftar, _gulir, _cari));
            _saring();
        }
        v->addWidget(ruang);
        // Focus waits for the next turn of the event loop, after setIsi() below has put the field
        // into the dialog. The timer is tied to the field, so a rebuild in between drops it.
        QTimer::singleShot(0, _cari, [c = QPointer<KolomCari>(_cari)] {
            if (c)
                c->edit()->setFocus(Qt::OtherFocusReason);
        });
    } else {
        const Peran utama = _salinan.peranDari(_orang->jabatan);
        auto *baris = wadah(isi);
        auto *h = new QHBoxLayout(baris);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        h->addWidget(new Inisial(_orang->nama, 20, baris));
        auto *dua = wadah(baris);
        auto *dv = tumpuk(dua, 2);
        dv->addWidget(new TeksTema(_orang->nama, GayaTeksTema::dengan(14.5, 600, &Tok::teks, 2), dua));
        auto *sub = new TeksTema(QStringLiteral("Jabatan ") + atauStrip(_orang->jabatan) +
                                     QStringLiteral(" → peran utama ") + _salinan.untuk(utama).label,
                                 GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 3), dua);
        sub->setObjectName(QStringLiteral("peranTambahan.orang"));
        dv->addWidget(sub);
        h->addWidget(dua, 1);
        if (!_lama) {
            _ganti = new Tombol(
                QStringLiteral("Ganti"),
                [hidup] {
                    if (hidup)
                        hidup->ganti();
                },
                baris, GayaTombol::teksSaja(), QStringLiteral("swap_horiz"));
            _ganti->setObjectName(QStringLiteral("peranTambahan.ganti"));
            h->addWidget(_ganti);
        }
        v->addWidget(baris);
        v->addSpacing(4);
        v->addWidget(judulBagianForm(QStringLiteral("Peran tambahan"), isi));
        auto *chip = wadah(isi);
        auto *tc = new TataBungkus(chip, 8);
        // The order here fixes the order of _chip, which centang() relies on.
        for (Peran p : atur_peran::pilihanTambahan(_salinan, _orang->jabatan)) {
            auto *c = new ChipPil(
                _salinan.untuk(p).label, _dicentang.contains(p),
                [hidup, p] {
                    // A tick updates the chips in place without a rebuild, so the clicked chip
                    // survives its own handler.
                    if (hidup)
                        hidup->centang(p);
                },
                std::nullopt, peran::ikon(p), false, chip);
            c->setObjectName(QStringLiteral("peranTambahan.peran.") + peran::kunci(p));
            tc->addWidget(c);
            _chip.append(c);
        }
        v->addWidget(chip);
    }
    setIsi(isi);
    _isi = isi;
    // The rebuild may follow a pick or a return to the list, and both can change whether saving is
    // allowed.
    _simpan->setEnabled(bolehSimpan());
    tataUlang();
}

} // namespace lotwise
