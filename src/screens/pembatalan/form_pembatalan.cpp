/*
 * Builds and runs the dialog form that cancels a sale or changes an earlier cancellation, from
 * picking the sale to posting the result. State lives in the form's members; setters and loaders
 * change it and then call _perbarui, which brings the widgets in line with it. Picking a sale
 * clears what belonged to the previous one and loads its funds, and these must be in before
 * deductions show or saving is possible. The requests are coroutines that can outlast the form, so
 * each checks a QPointer after waiting, and a generation counter drops outdated answers for funds
 * and number. The body and footer must both be built before the first _perbarui.
 */
#include "screens/pembatalan/form_pembatalan.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "ikon.h"
#include "models/penjualan.h"
#include "screens/pembatalan/pilih_calon.h"
#include "services/beranda_data.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/filter_bar.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/kotak_field.h"
#include "widgets/lapisan_muat.h"
#include "widgets/menu_isian.h"
#include "widgets/motion.h"
#include "widgets/pantau_perubahan.h"
#include "widgets/pickers.h"
#include "widgets/snack.h"
#include "widgets/tanya_ya.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// Heights that fit the rows paintEvent draws: the label ends at 23 and the hint at 47, so 56
// leaves 9 below it. With a sale chosen the second line ends at 66 and 74 leaves 8. Moving a row
// there means changing these too.
constexpr int kTinggiKosong = 56;
constexpr int kTinggiIsi = 74;

// The sale field: a receipt icon, the label, the chosen sale on two lines (or the hint) and at
// its end a search icon (a tap opens the picker) or, for an edited cancellation, a lock.
class FieldCalon final : public KontrolKlik {
public:
    // With `terkunci` set the field still shows its sale but takes no press: bolehTekan refuses
    // it, diklik checks again, and the cursor stays the ordinary one.
    FieldCalon(bool terkunci, std::function<void()> ketuk, QWidget *parent)
        : KontrolKlik(parent)
        , _terkunci(terkunci)
        , _ketuk(std::move(ketuk))
    {
        setObjectName(QStringLiteral("batal.calon"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(kTinggiKosong);
        if (!_terkunci)
            setCursor(Qt::PointingHandCursor);
    }

    // Keeps the two finished lines of text rather than the sale, so painting needs no lookup. The
    // fixed height changes with the content, which moves everything below the field; _perbarui
    // calls tataUlang afterwards to fit the dialog.
    void setCalon(const std::optional<CalonBatal> &c)
    {
        _utama = c ? barisUtamaCalon(*c) : QString();
        _kedua = c ? barisKeduaCalon(*c) : QString();
        _ada = c.has_value();
        setFixedHeight(_ada ? kTinggiIsi : kTinggiKosong);
        update();
    }
    const QString &utama() const { return _utama; }
    const QString &kedua() const { return _kedua; }

    // The height comes from the fixed height set last, so the hint follows setCalon without a
    // calculation of its own.
    QSize sizeHint() const override { return {320, height()}; }
    QSize minimumSizeHint() const override { return {160, height()}; }

protected:
    void diklik() override
    {
        if (_ketuk && !_terkunci)
            _ketuk();
    }
    bool bolehTekan() const override { return !_terkunci && isEnabled(); }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool aktif = isEnabled() && !_terkunci;
        p.setPen(Qt::NoPen);
        p.setBrush(aktif && hover() ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const qreal tengah = height() / 2.0;
        lukisIkonMaterial(p, QRectF(14, tengah - 10, 20, 20), QStringLiteral("receipt_long"), t.teksRedup, 19);
        lukisIkonMaterial(p, QRectF(width() - 36, tengah - 10, 20, 20),
                          _terkunci ? QStringLiteral("lock") : QStringLiteral("search"), t.teksRedup, 19);
        const qreal x = 44;
        // Text runs from 44 to 46 short of the right edge, which leaves 10 before the end icon. At
        // a width of 320 that is 230, ending at 274 with the icon starting at 284. The lower bound
        // of 0 keeps a very narrow field from giving a negative width.
        const qreal w = std::max<qreal>(0, width() - x - 46);
        const QFont fl = Tema::aktif().fontPx(11.5, 500);
        p.setFont(fl);
        p.setPen(t.teksRedup);
        p.drawText(
            QRectF(x, 7, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(fl).elidedText(QStringLiteral("Booking / Kontrak yang dibatalkan *"), Qt::ElideRight, w));
        if (!_ada) {
            const QFont f = Tema::aktif().fontPx(14.5);
            p.setFont(f);
            p.setPen(t.teksRedup);
            p.drawText(QRectF(x, 25, w, 22), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(f).elidedText(QStringLiteral("Pilih booking atau kontrak…"), Qt::ElideRight, w));
            return;
        }
        const QFont f1 = Tema::aktif().fontPx(14.5, 700);
        p.setFont(f1);
        // A locked field counts as not active, yet its sale is still meant to be read, so it keeps
        // the full text colour. The faded colour is left for an unlocked field that is disabled,
        // as during a save.
        p.setPen(aktif || _terkunci ? t.teks : t.teksRedup);
        p.drawText(QRectF(x, 25, w, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f1).elidedText(_utama, Qt::ElideRight, w));
        const QFont f2 = Tema::aktif().fontPx(12.5);
        p.setFont(f2);
        p.setPen(t.teksSekunder);
        p.drawText(QRectF(x, 48, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(f2).elidedText(_kedua, Qt::ElideRight, w));
    }

private:
    bool _terkunci;
    std::function<void()> _ketuk;
    bool _ada = false;
    QString _utama;
    QString _kedua;
};

// A small box with a label over an amount; the emphasised one on the accent tint with its
// amount in the accent.
class ChipDana final : public QWidget {
public:
    // The amount is formatted once here and kept as text. A chip is not updated afterwards:
    // _bangunDana throws the old ones away and makes new ones.
    ChipDana(QString label, qint64 jumlah, bool tegas, QWidget *parent)
        : QWidget(parent)
        , _label(std::move(label))
        , _jumlah(rupiah(jumlah))
        , _tegas(tegas)
    {
        setObjectName(QStringLiteral("batal.dana"));
        setAttribute(Qt::WA_TranslucentBackground);
    }
    // Label and amount joined by an equals sign, the form in which teksDana hands out what the
    // chips show.
    QString teks() const { return _label + u'=' + _jumlah; }

    QSize sizeHint() const override
    {
        const qreal l = QFontMetricsF(Tema::aktif().fontPx(11.5, 500)).horizontalAdvance(_label);
        const qreal j = lebarTeksAngkaTetap(Tema::aktif().fontPx(14, 700), _jumlah);
        // The wider of the two texts, rounded up so that no fraction is cut off, plus the 14 of
        // padding on each side. The height adds up from the painting: 8 of padding, 16 for the
        // label, a gap of 2, 20 for the amount and 8 again make 54.
        return {int(std::ceil(std::max(l, j))) + 28, 54};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_tegas ? t.aksenLembut : t.isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        const QRectF r = QRectF(rect()).adjusted(14, 8, -14, -8);
        p.setFont(Tema::aktif().fontPx(11.5, 500));
        p.setPen(t.teksRedup);
        p.drawText(QRectF(r.left(), r.top(), r.width(), 16), Qt::AlignLeft | Qt::AlignVCenter, _label);
        p.setFont(Tema::aktif().fontPx(14, 700));
        p.setPen(_tegas ? t.aksenTeks : t.teks);
        lukisTeksAngkaTetap(p, QRectF(r.left(), r.top() + 18, r.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
                            _jumlah);
    }

private:
    QString _label;
    QString _jumlah;
    bool _tegas;
};

// The confirmation: the title, the text, "Kembali" and the answer yes ("Iya, Batalkan" on the
// danger red for a new cancellation, "Iya, Simpan" for a change); a tap outside is a no.
QCoro::Task<bool> dialogKonfirmasi(QWidget *konteks, QString judul, QString teks, bool ubah)
{
    QCoro::Task<bool> t =
        tanyaYa(konteks, {.nama = QStringLiteral("batal.konfirmasi"),
                          .judul = std::move(judul),
                          .teks = std::move(teks),
                          .tidak = QStringLiteral("Kembali"),
                          .ya = ubah ? QStringLiteral("Iya, Simpan") : QStringLiteral("Iya, Batalkan"),
                          .bahaya = !ubah});
    co_return co_await std::move(t);
}

// Empties a layout whose entries are widgets. takeAt hands over the item, which must be deleted
// here, but deleting it does not delete its widget. The widget goes through deleteLater and so
// lives until the event loop gets to it; hiding it first keeps it from showing beside its
// replacement.
void kosongkan(QLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete it;
    }
}

// The radius is half the height, which gives the two shortcut buttons fully round ends.
GayaTombol gayaChipAksi()
{
    GayaTombol g = GayaTombol::garis();
    g.tinggi = 32;
    g.ukuranTeks = 13;
    g.radius = 16;
    g.padding = 12;
    return g;
}

} // namespace

// ---------------------------------------------------------------------------------------------

FormPembatalan::Konfirmasi &FormPembatalan::konfirmasi()
{
    // One function object shared by all forms in the process. It is returned by reference, so
    // assigning to it replaces the question that simpan asks, for every form from then on.
    static Konfirmasi f = dialogKonfirmasi;
    return f;
}

// The base class is initialised before the members, so the title and subtitle can still read
// `ubah` and `proyek` although both are moved from further down. Moving either into the base call
// would leave the members with emptied values.
FormPembatalan::FormPembatalan(std::shared_ptr<KaveraApi> api, Proyek proyek, std::optional<PembatalanPenjualan> ubah,
                               QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(ubah ? QStringLiteral("Ubah Pembatalan") : QStringLiteral("Buat Pembatalan"),
                     judulKapital(proyek.nama), nullptr, std::move(dialog), parent)
    , _api(std::move(api))
    , _proyek(std::move(proyek))
    , _ubah(std::move(ubah))
    , _tanggal(QDate::currentDate())
    , _nomor(std::make_unique<TeksIsian>())
    , _keterangan(std::make_unique<TeksIsian>())
    , _potongan(std::make_unique<TeksIsian>())
    , _potonganTitipan(std::make_unique<TeksIsian>())
{
    setObjectName(QStringLiteral("formPembatalan"));
    setLebarMaks(kLebar);
    // The body scrolls with the program's thin bar.
    if (auto *gulir = findChild<QScrollArea *>(QStringLiteral("kerangka.gulir")))
        gulir->setVerticalScrollBar(new BilahGulir(Qt::Vertical));
    // A long project name is held to one line in the heading.
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }
    // For a change, sale and funds come from the record itself, so nothing is requested for them
    // and the deductions show at once. The texts are filled before the fields are built on them,
    // when no change handler is attached that would redraw widgets not yet there.
    if (_ubah) {
        const IsianAwalBatal a = isianDariPembatalan(*_ubah, _tanggal);
        _tanggal = a.tanggal;
        _nomor->setTeks(a.nomor);
        _keterangan->setTeks(a.keterangan);
        _kategori = a.kategori;
        _potongan->setTeks(a.potongan);
        _potonganTitipan->setTeks(a.potonganTitipan);
        _calon = CalonBatal::dariPembatalan(*_ubah);
        _dana = DanaBatal::dariPembatalan(*_ubah);
    } else {
        // The list of sales is asked for as the form opens, and the same object goes to the picker
        // each time, so opening the picker again starts no new request from here.
        _daftarCalon = CalonTertunda::muat(_api, _proyek.id);
    }
    setIsi(_bangunIsi());
    setKaki(_bangunKaki());
    // A tap outside or Escape asks before it drops what was entered; a number that only
    // follows the proposed one is not the user's input.
    _pantau = new PantauPerubahan(this, KerangkaDialog::dialog(), [this] {
        // The snapshot that is compared to tell whether something was entered. Booking and
        // contract ids are joined, so another contract under the same booking counts as a change.
        // A proposed number is written as an empty string, the same as the empty field of a new
        // form, so its late arrival does not look like input.
        return QStringList{_tanggal.toString(Qt::ISODate),
                           _calon ? _calon->bookId + u'/' + _calon->arkonId : QString(),
                           _kategori.value_or(QString()),
                           nomorIkutUsulan(_nomor->teks(), _usulanTerakhir) ? QString() : _nomor->teks(),
                           _keterangan->teks(),
                           _potongan->teks(),
                           _potonganTitipan->teks()};
    });
    // The starting point is taken after a record's values have been filled in; taken earlier, an
    // untouched change form would already count as edited.
    _pantau->tandaiAwal();
    _perbarui();
    // Both loaders are started without waiting. A QCoro task begins running at the call and goes
    // on after its handle is dropped, so the form can be shown while the answers are still on
    // their way.
    _muatKategori();
    if (!_ubah)
        _muatNomor();
}

FormPembatalan::~FormPembatalan()
{
    // The fields listen to their texts: they go first, after giving up the focus (a field
    // follows focus changes until it is gone).
    if (QWidget *f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    // Member objects are destroyed before the QWidget base deletes its children. Left to that
    // order, the four fields would outlive the texts they listen to, so they are deleted by hand
    // while the texts still exist.
    for (IsianForm *f : {_fieldNomor, _fieldKeterangan, _fieldPotongan, _fieldPotonganTitipan})
        delete f;
    // Events can still reach eventFilter while the rest is torn down; with null here it does not
    // compare against a deleted field.
    _fieldNomor = _fieldKeterangan = _fieldPotongan = _fieldPotonganTitipan = nullptr;
    for (TeksIsian *t : {_nomor.get(), _keterangan.get(), _potongan.get(), _potonganTitipan.get()})
        t->lepas();
}

QCoro::Task<bool> FormPembatalan::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, Proyek proyek,
                                       std::optional<PembatalanPenjualan> ubah)
{
    // Captures by value, since the dialog code calls it to build the content and the copies must
    // not depend on the caller's variables. The dialog is passed on as a QPointer because the form
    // and the page's destroyed signal may both ask for it later.
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new FormPembatalan(api, proyek, ubah, dp, &d);
        // The form closes with its page, so nothing shows what the page has left.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    // Only its own buttons close the form: a tap outside or Escape would lose what was typed.
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), false);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // True comes from the close after a save, certain or uncertain. "Batal" answers false, and a
    // dialog closed without an answer gives false as well, so the caller reloads only when there
    // may be something new.
    co_return jawab && jawab->toBool();
}

// ---- parts

QWidget *FormPembatalan::_bangunIsi()
{
    // Builds every part once, including those that start out hidden; _perbarui later shows, hides
    // and fills them. Callbacks hold a QPointer to the form, not a bare `this`, because some can
    // arrive after it has gone.
    auto *isi = wadah(bungkusIsi());
    isi->setObjectName(QStringLiteral("batal.isi"));
    auto *v = tumpuk(isi);
    QPointer<FormPembatalan> hidup(this);
    const KeadaanIsian ctx;

    // the sale
    auto *fc = new FieldCalon(
        modeUbah(),
        [hidup] {
            if (hidup)
                hidup->pilihCalon();
        },
        isi);
    _fieldCalon = fc;
    v->addWidget(fc);

    // its funds
    _wadahDana = wadah(isi);
    _wadahDana->setObjectName(QStringLiteral("batal.wadahDana"));
    auto *vd = tumpuk(_wadahDana);
    vd->setContentsMargins(0, 14, 0, 0);
    v->addWidget(_wadahDana);

    // date and number
    v->addSpacing(18);
    // The selectable dates run from the start of 2020 to the start of 2100. The field reports a
    // choice through setTanggal, which also asks for a fresh number in a new cancellation.
    _fieldTanggal = new DateField(
        QStringLiteral("Tanggal Batal *"), _tanggal, true,
        [hidup](const QDate &d) {
            if (hidup)
                hidup->setTanggal(d);
        },
        QDate(2020, 1, 1), QDate(2100, 1, 1));
    _fieldTanggal->setObjectName(QStringLiteral("batal.tanggal"));
    OpsiTeks on;
    on.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_perbarui();
    };
    _fieldNomor = isian::teks(ctx, *_nomor, QStringLiteral("Nomor Pembatalan *"), QStringLiteral("tag"), on, isi);
    _fieldNomor->setObjectName(QStringLiteral("batal.nomor"));
    // The spinner is a child of the number field but in no layout, so eventFilter places it each
    // time the field is resized. The filter is installed before the field joins its row, so that
    // the first layout already positions it.
    _putarNomor = new IndikatorPutar(18, 2, _fieldNomor);
    _putarNomor->setObjectName(QStringLiteral("batal.putarNomor"));
    _putarNomor->hide();
    _fieldNomor->installEventFilter(this);
    v->addWidget(new BarisForm({_fieldTanggal, _fieldNomor}, {}, isi));

    // the category
    v->addSpacing(14);
    // The callback finishes straight away and does not wait for a choice. The chosen category
    // arrives later through setKategori, which is why the picker itself hands nothing back.
    _fieldKategori = new PickerField(QStringLiteral("Kategori Pembatalan *"), _kategori, QString(),
                                     QStringLiteral("category"), [hidup]() -> QCoro::Task<void> {
                                         if (hidup)
                                             hidup->bukaKategori();
                                         co_return;
                                     });
    _fieldKategori->setObjectName(QStringLiteral("batal.kategori"));
    _fieldKategori->setParent(isi);
    v->addWidget(_fieldKategori);
    _catatanKategori =
        new TeksTema(QStringLiteral("Kategori gagal dimuat"), GayaTeksTema::dengan(12, 400, &Tok::bahaya), isi);
    _catatanKategori->setObjectName(QStringLiteral("batal.kategoriGagal"));
    _catatanKategori->setContentsMargins(14, 4, 14, 0);
    _catatanKategori->hide();
    v->addWidget(_catatanKategori);

    // the reason
    v->addSpacing(14);
    OpsiTeks ok;
    ok.hint = QStringLiteral("Alasan pembatalan, mis. konsumen mengundurkan diri");
    ok.maxLines = 2;
    ok.onChanged = on.onChanged;
    _fieldKeterangan = isian::teks(ctx, *_keterangan, QStringLiteral("Keterangan *"), QStringLiteral("notes"), ok, isi);
    _fieldKeterangan->setObjectName(QStringLiteral("batal.keterangan"));
    v->addWidget(_fieldKeterangan);

    // the deductions, once the funds are in
    _bagianPotongan = wadah(isi);
    _bagianPotongan->setObjectName(QStringLiteral("batal.potongan"));
    auto *vp = tumpuk(_bagianPotongan);
    vp->setContentsMargins(0, 18, 0, 0);
    auto *judul = new TeksTema(QStringLiteral("Potongan Dana"), GayaTeksTema::dengan(15, 600), _bagianPotongan);
    vp->addWidget(judul);
    vp->addSpacing(2);
    vp->addWidget(new TeksTema(QStringLiteral("Bagian dana yang hangus (tidak dikembalikan). Sisanya menjadi rencana "
                                              "pengembalian ke konsumen."),
                               GayaTeksTema::dengan(12.5, 400, &Tok::teksRedup, 0), _bagianPotongan));
    vp->addSpacing(10);
    // Makes one deduction field. `disentuh` points at a flag inside the form, so both callbacks
    // must test `hidup` before reading or writing it; the other order would touch freed memory
    // once the form is gone. `titipan` decides which fund the amount is measured against.
    const auto uang = [&](TeksIsian &teks, const QString &label, bool *disentuh, bool titipan, QWidget *induk) {
        OpsiUang ou;
        ou.catatan = QString();
        ou.cekLangsung = true;
        // An error is held back until the user has changed this field and the funds are known, so
        // opening the form or picking a sale shows no complaint. The limit is read from _dana at
        // each check and therefore follows the sale chosen last.
        ou.validator = [hidup, disentuh, titipan](const QString &t) -> std::optional<QString> {
            if (!hidup || !*disentuh || !hidup->_dana)
                return std::nullopt;
            return galatPotongan(t, titipan ? hidup->_dana->titipan : hidup->_dana->diterima);
        };
        // The flag is set before _diubahUang because that call ends in validasi, which runs the
        // validator above. The other way round, the first keystroke would be checked as if the
        // field were untouched.
        ou.onChanged = [hidup, disentuh](const QString &) {
            if (!hidup)
                return;
            *disentuh = true;
            hidup->_diubahUang();
        };
        IsianForm *f = isian::uang(ctx, teks, label, ou, induk);
        if (QLineEdit *e = f->lineEdit())
            e->setInputMethodHints(Qt::ImhDigitsOnly);
        return f;
    };
    _fieldPotongan =
        uang(*_potongan, QStringLiteral("Potongan dari dana diterima"), &_disentuhPotongan, false, _bagianPotongan);
    _fieldPotongan->setObjectName(QStringLiteral("batal.potonganDana"));
    vp->addWidget(_fieldPotongan);
    vp->addSpacing(8);
    auto *aksi = new QHBoxLayout;
    aksi->setContentsMargins(0, 0, 0, 0);
    aksi->setSpacing(8);
    // Clears the deduction from the received funds and leaves the one from the deposit alone.
    // _diubahUang is called here directly, so the totals follow whether or not a text changed from
    // code reports itself.
    _tanpaPotongan = new Tombol(
        QStringLiteral("Tanpa potongan"),
        [hidup] {
            if (!hidup || hidup->_sibuk)
                return;
            hidup->_potongan->kosongkan();
            hidup->_diubahUang();
        },
        _bagianPotongan, gayaChipAksi());
    _tanpaPotongan->setObjectName(QStringLiteral("batal.tanpaPotongan"));
    // Enters the whole received amount as the deduction. With 5 million received, the field gets 5
    // million written with separators, and parseRibuan reads it back in _perbarui. The guard below
    // 1 matches the condition that disables the button there.
    _hangusSemua = new Tombol(
        QStringLiteral("Hangus semua"),
        [hidup] {
            if (!hidup || hidup->_sibuk || !hidup->_dana || hidup->_dana->diterima < 1)
                return;
            hidup->_potongan->setTeks(ribuan(hidup->_dana->diterima));
            hidup->_diubahUang();
        },
        _bagianPotongan, gayaChipAksi());
    _hangusSemua->setObjectName(QStringLiteral("batal.hangusSemua"));
    aksi->addWidget(_tanpaPotongan);
    aksi->addWidget(_hangusSemua);
    aksi->addStretch(1);
    vp->addLayout(aksi);

    // In a box of its own so that the margin disappears together with the field when the sale has
    // no deposit.
    _wadahTitipan = wadah(_bagianPotongan);
    auto *vt = tumpuk(_wadahTitipan);
    vt->setContentsMargins(0, 14, 0, 0);
    _fieldPotonganTitipan =
        uang(*_potonganTitipan, QStringLiteral("Potongan dari titipan"), &_disentuhTitipan, true, _wadahTitipan);
    _fieldPotonganTitipan->setObjectName(QStringLiteral("batal.potonganTitipan"));
    vt->addWidget(_fieldPotonganTitipan);
    vp->addWidget(_wadahTitipan);

    _wadahRingkasan = wadah(_bagianPotongan);
    auto *vr = tumpuk(_wadahRingkasan);
    vr->setContentsMargins(0, 16, 0, 0);
    vr->setSpacing(6);
    _barisHangus = new SummaryRow(QStringLiteral("Potongan (hangus)"), 0, false, std::nullopt, _wadahRingkasan);
    _barisHangus->setObjectName(QStringLiteral("batal.hangus"));
    _barisKembali = new SummaryRow(QStringLiteral("Dikembalikan ke konsumen"), 0, true, std::nullopt, _wadahRingkasan);
    _barisKembali->setObjectName(QStringLiteral("batal.kembali"));
    vr->addWidget(_barisHangus);
    vr->addWidget(_barisKembali);
    vp->addWidget(_wadahRingkasan);
    v->addWidget(_bagianPotongan);

    // Comes last because it fills _wadahDana according to the state: a change shows its recorded
    // funds at once, while a new form hides the box until a sale is picked.
    _bangunDana();
    return isi;
}

QWidget *FormPembatalan::_bangunKaki()
{
    // The arrangement is chosen once, when the form is built. A narrow screen puts the message
    // above two buttons of equal width; a wide one puts all three in a row, with the message
    // taking the free space.
    const bool sempit = Layar::sempit(this);
    auto *kaki = wadah(nullptr);
    kaki->setObjectName(QStringLiteral("batal.kaki"));
    QPointer<FormPembatalan> hidup(this);

    auto *pesan = wadah(kaki);
    auto *hp = new QHBoxLayout(pesan);
    // On a narrow screen the gap above the buttons belongs to the message, so it goes away when
    // the message is hidden.
    hp->setContentsMargins(0, 0, 0, sempit ? 12 : 0);
    hp->setSpacing(8);
    _ikonPesan = new IkonLabel(QStringLiteral("info_outline"), 18, &Tok::peringatan, pesan);
    _teksPesan = new TeksTema(QString(), GayaTeksTema::dengan(13, 500, &Tok::peringatan, 0), pesan);
    _teksPesan->setObjectName(QStringLiteral("batal.pesan"));
    hp->addWidget(_ikonPesan, 0, Qt::AlignTop);
    hp->addWidget(_teksPesan, 1);
    _munculPesan = new MunculAnak(pesan, kaki);
    _munculPesan->installEventFilter(this);

    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            if (hidup && !hidup->_sibuk && hidup->dialog())
                hidup->dialog()->tutup(QVariant(false));
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("batal.batal"));
    // A new cancellation gets the danger red because it ends a sale; saving a change keeps the
    // button's standard colour.
    GayaTombol gs;
    if (!modeUbah())
        gs.latar = &Tok::bahaya;
    _simpan = new Tombol(
        modeUbah() ? QStringLiteral("Simpan Perubahan")
                   : (sempit ? QStringLiteral("Batalkan") : QStringLiteral("Simpan Pembatalan")),
        [hidup] {
            if (hidup)
                hidup->simpan();
        },
        kaki, gs, modeUbah() ? QStringLiteral("check") : QStringLiteral("block"));
    _simpan->setObjectName(QStringLiteral("batal.simpan"));
    if (sempit) {
        auto *v = tumpuk(kaki);
        v->addWidget(_munculPesan);
        auto *h = new QHBoxLayout;
        h->setSpacing(10);
        h->addWidget(_batal, 1);
        h->addWidget(_simpan, 1);
        v->addLayout(h);
    } else {
        auto *h = new QHBoxLayout(kaki);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        h->addWidget(_munculPesan, 1, Qt::AlignVCenter);
        h->addWidget(_batal, 0, Qt::AlignVCenter);
        h->addWidget(_simpan, 0, Qt::AlignVCenter);
    }
    return kaki;
}

void FormPembatalan::_bangunDana()
{
    // Rebuilds the funds box for one of four states: no sale (hidden), failed, waiting, or loaded.
    // It has to be called after each change of _calon, _dana or _galatDana, since _perbarui does
    // not touch this box.
    QLayout *l = _wadahDana->layout();
    kosongkan(l);
    _wadahDana->setVisible(_calon.has_value());
    if (!_calon)
        return;
    // Tested before the missing funds: a failed request leaves _dana empty too, and in the other
    // order the loading sign would stay up in place of the error.
    if (_galatDana) {
        auto *t = new TeksTema(*_galatDana, GayaTeksTema::dengan(13, 500, &Tok::bahaya, 0), _wadahDana);
        t->setObjectName(QStringLiteral("batal.danaGagal"));
        l->addWidget(t);
    } else if (!_dana) {
        l->addWidget(new MemuatIsi(QStringLiteral("Memuat dana yang sudah diterima"), 80, _wadahDana));
    } else {
        const DanaBatal &d = *_dana;
        auto *deret = new DeretChip({}, _wadahDana, 8);
        deret->setObjectName(QStringLiteral("batal.deretDana"));
        const auto chip = [&](const QString &label, qint64 jumlah, bool tegas = false) {
            deret->tambah(new ChipDana(label, jumlah, tegas, deret));
        };
        // Sale value, instalments and deposit appear only above zero, while booking fee and total
        // are shown even at zero. A sale with just a booking fee of 1 million thus gets two chips,
        // the fee and the total.
        if (d.nilaiPenjualan > 0)
            chip(QStringLiteral("Nilai penjualan"), d.nilaiPenjualan);
        chip(QStringLiteral("Booking fee"), d.bookingFee);
        if (d.angsuran > 0)
            chip(QStringLiteral("Angsuran / UM"), d.angsuran);
        if (d.titipan > 0)
            chip(QStringLiteral("Titipan"), d.titipan);
        chip(QStringLiteral("Total diterima"), d.total(), true);
        l->addWidget(deret);
    }
}

QStringList FormPembatalan::teksDana() const
{
    QStringList hasil;
    // Reads the chips themselves, so the result is what is on display rather than what _dana
    // holds. ChipDana has no Q_OBJECT, so qobject_cast cannot pick it out and dynamic_cast is
    // used.
    for (const QWidget *w : _wadahDana->findChildren<QWidget *>(QStringLiteral("batal.dana")))
        if (const auto *c = dynamic_cast<const ChipDana *>(w))
            hasil.append(c->teks());
    return hasil;
}

// ---- state

QString FormPembatalan::nomor() const
{
    return _nomor->teks();
}

QString FormPembatalan::keterangan() const
{
    return _keterangan->teks();
}

QString FormPembatalan::potongan() const
{
    return _potongan->teks();
}

QString FormPembatalan::potonganTitipan() const
{
    return _potonganTitipan->teks();
}

QStringList FormPembatalan::pilihanKategori() const
{
    // The namespace is needed to reach the free function, as the plain name would find this method
    // again. Before the list arrives, or when loading it failed, an empty list goes in along with
    // the current category.
    return lotwise::pilihanKategori(_kategoriList.value_or(QStringList()), _kategori);
}

IsianPembatalan FormPembatalan::_isian() const
{
    // Gathers the entries as they stand, texts unparsed, for masalahPembatalan to judge. The
    // button, the footer and simpan all go through this one snapshot, so they agree on whether the
    // form is complete.
    IsianPembatalan i;
    i.adaCalon = _calon.has_value();
    i.dana = _dana;
    i.nomor = _nomor->teks();
    i.kategori = _kategori;
    i.keterangan = _keterangan->teks();
    i.potongan = _potongan->teks();
    i.potonganTitipan = _potonganTitipan->teks();
    return i;
}

std::optional<QString> FormPembatalan::masalah() const
{
    // Empty means nothing stands in the way; otherwise the text names the obstacle and is shown in
    // the footer.
    return masalahPembatalan(_isian());
}

QString FormPembatalan::teksPesan() const
{
    // A failed save comes first, then failed funds, then whatever is still to be filled in.
    // Without that order a failed funds request would be hidden behind the message about the entry
    // it leaves incomplete.
    if (_galatSimpan)
        return *_galatSimpan;
    if (_galatDana)
        return *_galatDana;
    return masalah().value_or(QString());
}

bool FormPembatalan::pesanGalat() const
{
    // Tells whether teksPesan is reporting a failure rather than a missing entry, which decides
    // colour and icon. It has the same name as a free function, so the loaders call that one as
    // lotwise::pesanGalat.
    return _galatSimpan.has_value() || _galatDana.has_value();
}

// ---- redraw

void FormPembatalan::_perbarui()
{
    // Copies the whole state to the widgets, however small the change, so callers need not know
    // which parts depend on what they altered. During a save everything that takes input is
    // disabled here.
    const bool bebas = !_sibuk;
    // The member is kept under a more general type because FieldCalon is local to this source;
    // _bangunIsi puts nothing else in it, which is what makes the static_cast valid.
    static_cast<FieldCalon *>(_fieldCalon)->setCalon(_calon);
    _fieldCalon->setEnabled(bebas);
    _fieldTanggal->setNilai(_tanggal);
    _fieldTanggal->setEnabled(bebas);
    _fieldNomor->setEnabled(bebas);
    _putarNomor->setVisible(_memuatNomor);
    _fieldKategori->setNilai(_kategori);
    _fieldKategori->setEnabled(bebas);
    _catatanKategori->setVisible(_galatKategori.has_value());
    _fieldKeterangan->setEnabled(bebas);

    // Deductions make no sense without funds to take them from, so the section stays hidden until
    // they are loaded and vanishes again when another sale is picked.
    _bagianPotongan->setVisible(_dana.has_value());
    if (_dana) {
        const DanaBatal &d = *_dana;
        const qint64 a = parseRibuan(_potongan->teks());
        const qint64 b = parseRibuan(_potonganTitipan->teks());
        _fieldPotongan->setCatatan(catatanPotongan(d.diterima, a));
        _fieldPotongan->setEnabled(bebas);
        // Checked on every redraw, not just while typing, because a shortcut button can change the
        // amount and another sale can change the limit.
        _fieldPotongan->validasi();
        _tanpaPotongan->setEnabled(bebas);
        _hangusSemua->setEnabled(bebas && d.diterima >= 1);
        _wadahTitipan->setVisible(d.titipan > 0);
        _fieldPotonganTitipan->setCatatan(catatanPotongan(d.titipan, b));
        _fieldPotonganTitipan->setEnabled(bebas);
        _fieldPotonganTitipan->validasi();
        const AngkaBatal angka = angkaBatal(d, a, b);
        const bool berwarna = angka.hangus >= 1;
        // The row takes its colour when it is constructed, so a new colour needs a new row. That
        // happens only when the forfeited sum crosses between 0 and 1: going 0, 5, 50 replaces the
        // row at 5, and 50 just sets the amount.
        if (berwarna != _hangusBerwarna) {
            _hangusBerwarna = berwarna;
            auto *baru =
                new SummaryRow(QStringLiteral("Potongan (hangus)"), _barisHangus->jumlah(), false,
                               berwarna ? std::optional<WarnaTema>(&Tok::peringatan) : std::nullopt, _wadahRingkasan);
            baru->setObjectName(QStringLiteral("batal.hangus"));
            auto *vr = static_cast<QVBoxLayout *>(_wadahRingkasan->layout());
            // replaceWidget gives back the layout item of the old row, which the caller owns;
            // deleting it leaves the row itself alive. The row is therefore hidden and released
            // separately, and _barisHangus must move on to the new one before setJumlah below.
            delete vr->replaceWidget(_barisHangus, baru);
            _barisHangus->hide();
            _barisHangus->deleteLater();
            _barisHangus = baru;
        }
        _barisHangus->setJumlah(angka.hangus);
        _barisKembali->setJumlah(angka.kembali);
    }

    // The footer: a failed save or funds request in the danger red, else what still blocks.
    const QString pesan = teksPesan();
    const bool galat = pesanGalat();
    // With nothing to say, the old text stays in place while the footer message shrinks away, so
    // it does not go blank halfway.
    if (!pesan.isEmpty()) {
        _teksPesan->setTeks(pesan);
        GayaTeksTema g = _teksPesan->gaya();
        g.warna = galat ? &Tok::bahaya : &Tok::peringatan;
        _teksPesan->setGaya(g);
        _ikonPesan->setNama(galat ? QStringLiteral("error_outline") : QStringLiteral("info_outline"));
        _ikonPesan->setWarna(galat ? &Tok::bahaya : &Tok::peringatan);
    }
    _munculPesan->perbarui();
    _munculPesan->setTampil(!pesan.isEmpty(), isVisible());

    _batal->setEnabled(bebas);
    _simpan->setSibuk(_sibuk);
    // The same conditions simpan checks at its start. _dana is tested here as well, so the button
    // stays off while funds are loading or have failed.
    _simpan->setEnabled(bebas && _dana && !masalah());
    // While it saves the form stays: its answer is what tells the page.
    tombolTutup()->setEnabled(bebas);
    tataUlang();
}

void FormPembatalan::_diubahUang()
{
    // A new amount makes the answer to the last save attempt out of date, so its message gives way
    // to the current state of the entries.
    _galatSimpan.reset();
    _perbarui();
}

bool FormPembatalan::eventFilter(QObject *o, QEvent *e)
{
    // Puts the spinner's left edge 34 in from the right end of the field. It is centred on the
    // height of the input box, not of the whole widget. The event is watched, not consumed: it
    // goes on to the base class.
    if (o == _fieldNomor && e->type() == QEvent::Resize && _putarNomor)
        _putarNomor->move(_fieldNomor->width() - 34, (kTinggiKotakField - _putarNomor->height()) / 2);
    // The dialog fits its footer at every step of the message's growing and shrinking.
    if (o == _munculPesan && e->type() == QEvent::Resize)
        tataUlang();
    return KerangkaDialog::eventFilter(o, e);
}

// ---- actions

QCoro::Task<void> FormPembatalan::pilihCalon()
{
    // A change keeps its sale, and during a save nothing may be swapped.
    if (modeUbah() || _sibuk)
        co_return;
    QPointer<FormPembatalan> hidup(this);
    QCoro::Task<std::optional<CalonBatal>> t = PilihCalon::buka(this, _daftarCalon);
    const std::optional<CalonBatal> dipilih = co_await std::move(t);
    // The picker may stay open for long, so the state is tested again. The busy check matters here
    // because setCalon has none of its own.
    if (!hidup || !dipilih || _sibuk)
        co_return;
    setCalon(*dipilih);
}

void FormPembatalan::setCalon(const CalonBatal &calon)
{
    if (modeUbah())
        return;
    // Everything tied to the previous sale is dropped before the new funds are requested, so an
    // old deduction cannot be set against another sale's money. Picking the same sale again goes
    // through all of this too, which repeats a failed request.
    _calon = calon;
    _dana.reset();
    _galatDana.reset();
    _potongan->kosongkan();
    _potonganTitipan->kosongkan();
    // Reset after the texts are cleared: a change callback set off by the clearing would mark the
    // fields as touched, and they would then show errors nobody caused.
    _disentuhPotongan = false;
    _disentuhTitipan = false;
    _galatSimpan.reset();
    _bangunDana();
    _perbarui();
    _muatDana();
}

QCoro::Task<void> FormPembatalan::_muatDana()
{
    if (!_calon)
        co_return;
    // Only the funds of the last pick count.
    const int generasi = ++_generasiDana;
    _danaMemuat = true;
    QPointer<FormPembatalan> hidup(this);
    // The request works on copies. The shared pointer keeps the API alive if the form goes during
    // the wait, and the copied sale stays the one asked about even when _calon has moved on.
    const std::shared_ptr<KaveraApi> api = _api;
    const CalonBatal calon = *_calon;
    std::optional<DanaBatal> dana;
    std::optional<QString> galat;
    try {
        QCoro::Task<DetailBatal> t = api->fetchDetailBatal(calon);
        const DetailBatal d = co_await std::move(t);
        dana = DanaBatal::dariDetail(d);
    } catch (...) {
        galat = lotwise::pesanGalat(std::current_exception());
    }
    // Pick one sale (generation 1) and then another (generation 2): if the first answer arrives
    // last, 1 no longer equals 2 and it is dropped. It leaves the loading flag and the counter
    // alone too, as these belong to the newer request.
    if (!hidup || generasi != _generasiDana)
        co_return;
    _danaMemuat = false;
    ++_danaSelesai;
    // Just one of the two is set, funds or error, which gives _bangunDana a clear state to draw.
    // The box is rebuilt before _perbarui so that tataUlang measures the new content.
    _dana = dana;
    _galatDana = galat;
    _bangunDana();
    _perbarui();
    emit berubah();
}

QCoro::Task<void> FormPembatalan::_muatNomor()
{
    if (modeUbah())
        co_return;
    // Only the answer for the latest date (the latest ask) counts.
    const int generasi = ++_generasiNomor;
    // The redraw right after this shows the spinner before the request is sent. The number field
    // stays open for typing in the meantime.
    _memuatNomor = true;
    _perbarui();
    QPointer<FormPembatalan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QString> nomor;
    try {
        QCoro::Task<QString> t = api->fetchNomorBatal(_proyek.id, _tanggal);
        nomor = co_await std::move(t);
    } catch (...) {
        // The user types the number.
    }
    // Unlike the funds, an outdated answer is still counted and announced; it merely changes
    // neither the number nor the spinner, which wait for the latest request.
    if (!hidup)
        co_return;
    ++_nomorSelesai;
    if (generasi == _generasiNomor) {
        if (nomor) {
            // The field is compared with the previous proposal, so this must come before the new
            // one is stored. A number still following "12" becomes "13" when that is proposed; one
            // the user typed stays, and "13" is only remembered. A failed request leaves both as
            // they were.
            if (nomorIkutUsulan(_nomor->teks(), _usulanTerakhir))
                _nomor->setTeks(*nomor);
            _usulanTerakhir = *nomor;
        }
        _memuatNomor = false;
        _perbarui();
    }
    emit berubah();
}

QCoro::Task<void> FormPembatalan::_muatKategori()
{
    // The flag is set before the wait, so a second call while the first is running, or after it
    // has failed, sends nothing.
    if (_kategoriDiminta)
        co_return;
    _kategoriDiminta = true;
    QPointer<FormPembatalan> hidup(this);
    const std::shared_ptr<KaveraApi> api = _api;
    std::optional<QStringList> daftar;
    std::optional<QString> galat;
    try {
        QCoro::Task<QStringList> t = api->fetchKategoriBatal();
        daftar = co_await std::move(t);
    } catch (...) {
        galat = lotwise::pesanGalat(std::current_exception());
    }
    if (!hidup)
        co_return;
    // Whichever of the two was not filled is stored as empty. With an error the note under the
    // field appears, and the menu has only what pilihanKategori makes of an empty list.
    _kategoriList = daftar;
    _galatKategori = galat;
    _perbarui();
    emit berubah();
}

void FormPembatalan::setTanggal(const QDate &tanggal)
{
    // Refused during a save, so the date posted is the one on display and no new number request
    // overtakes the one simpan is waiting for.
    if (_sibuk || !tanggal.isValid())
        return;
    _tanggal = tanggal;
    _perbarui();
    // The proposed number is requested for a given date, so a new date needs a new proposal. A
    // changed cancellation keeps the number it has.
    if (!modeUbah())
        _muatNomor();
}

void FormPembatalan::setKategori(const QString &kategori)
{
    if (_sibuk)
        return;
    _kategori = kategori;
    _perbarui();
}

void FormPembatalan::bukaKategori()
{
    if (_sibuk)
        return;
    const QStringList pilihan = pilihanKategori();
    // With no choices, for instance while the list is still loading, no menu opens at all.
    if (pilihan.isEmpty())
        return;
    QList<EntriMenu> entri;
    for (const QString &k : pilihan) {
        EntriMenu e = EntriMenu::item(k, k);
        // Marks the current category in the menu; with none chosen, no entry is marked.
        e.pilih = _kategori && *_kategori == k;
        entri.append(e);
    }
    QPointer<FormPembatalan> hidup(this);
    bukaMenuIsian(_fieldKategori, entri, [hidup](const QString &k) {
        if (hidup)
            hidup->setKategori(k);
    });
}

QCoro::Task<void> FormPembatalan::simpan()
{
    // Checks for itself what the button's state already expresses, since the method can be called
    // without the button.
    if (_sibuk || !_calon || !_dana || masalah())
        co_return;
    QPointer<FormPembatalan> hidup(this);
    // Sale, funds and both deductions are copied before the question is asked, so the amounts
    // posted are exactly those the user agreed to.
    const CalonBatal calon = *_calon;
    const DanaBatal dana = *_dana;
    const qint64 a = parseRibuan(_potongan->teks());
    const qint64 b = parseRibuan(_potonganTitipan->teks());
    const bool ubah = modeUbah();
    QCoro::Task<bool> tk =
        konfirmasi()(this, judulKonfirmasiBatal(ubah, calon), teksKonfirmasiBatal(ubah, calon, dana, a, b), ubah);
    const bool ya = co_await std::move(tk);
    // The form is not yet busy while the question is open. Should two calls both be waiting for an
    // answer, the first yes sets _sibuk and the second stops here, so one cancellation is not
    // posted twice.
    if (!hidup || !ya || _sibuk)
        co_return;
    _sibuk = true;
    _galatSimpan.reset();
    _perbarui();
    emit berubah();

    // A number still as proposed is asked for again: another cancellation may have taken it.
    if (!ubah && nomorDiambilUlang(_nomor->teks(), _usulanTerakhir)) {
        // Waited for, unlike the calls elsewhere, because the request body below reads the number
        // from the field. _sibuk is already set, so the user cannot edit it in between.
        QCoro::Task<void> tn = _muatNomor();
        co_await std::move(tn);
    }
    if (!hidup)
        co_return;
    // The number asked for again may have come back empty: nothing is posted without one.
    if (masalah()) {
        // Going back to the free state before returning is essential: with _sibuk left set, the
        // fields, both buttons and the close button would stay disabled.
        _sibuk = false;
        _perbarui();
        emit berubah();
        co_return;
    }
    const std::shared_ptr<KaveraApi> api = _api;
    // Copied out because it is needed after the answer arrives, when the form and its members may
    // be gone.
    const QString proyekId = _proyek.id;
    // An empty id stands for a new cancellation. Number and reason are sent without surrounding
    // spaces, and the funds go along with the deductions taken from them.
    FormBody body = bodyPembatalan(ubah ? _ubah->id() : QString(), _nomor->teks().trimmed(), _tanggal, calon.jenis,
                                   calon.bookId, calon.arkonId, _kategori.value_or(QString()),
                                   _keterangan->teks().trimmed(), proyekId, dana.diterima, dana.titipan, a, b);
    // Read from the body before the next statement moves it away, so the activity entry and the
    // later notice carry the number as it was sent.
    const QString nomor = body[QStringLiteral("uc_no")];
    QCoro::Task<BookingResult> ts = api->simpanPembatalan(std::move(body), detailAktivitasBatal(nomor, calon));
    const BookingResult hasil = co_await std::move(ts);
    // What the home screen counted for today has changed, even if this form has gone.
    if (hasil.ok || hasil.takPasti)
        BerandaData::lupakan(*api, proyekId);
    if (!hidup)
        co_return;
    // Saved, or perhaps saved: the form goes and the list loads again, so that what Kavera holds
    // shows before anyone tries again.
    if (hasil.ok || hasil.takPasti) {
        // The window is looked up before the dialog closes, because the notice has to appear on
        // something that remains afterwards.
        QWidget *tuan = dialog() ? dialog()->window() : window();
        if (dialog())
            dialog()->tutup(QVariant(true));
        // An uncertain outcome closes the form as well, but its notice is styled as an error and
        // shows the answer's own text, so it is not mistaken for a confirmed save.
        if (hasil.ok)
            snack::tampil(tuan, pesanSnackBatal(ubah, nomor, hasil.pesan));
        else
            snack::tampil(tuan, hasil.pesan, snack::Jenis::galat);
        emit berubah();
        co_return;
    }
    // A definite failure keeps the form open with all entries in place. The answer's text goes to
    // the footer, and the save button comes back for another try.
    _sibuk = false;
    _galatSimpan = hasil.pesan;
    _perbarui();
    emit berubah();
}

} // namespace lotwise
