/*
 * Builds and runs the customer step of the sale form: identity fields, profession and addresses,
 * and the marketing and coordinator pickers. The step reads and writes the sale through _ctx.item;
 * user actions change the sale and then call _ctx.segarkan, and segarkan() copies the sale back
 * into the widgets. Typing an identity number leads through _cekNik to a lazily loaded customer
 * list of the project, and a match offers the registered customer for use. Loading and picking are
 * coroutines, so after a wait they test that the step still exists and that the project or sale
 * they began with is still the current one. The constructor has to build the three panels before
 * _tata and segarkan run, because both use widgets made there.
 */
#include "screens/penjualan/tab_konsumen.h"

#include "screens/penjualan/penjualan_form_view.h"

#include "ikon.h"
#include "services/master_data.h"
#include "theme.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kontrol.h"
#include "widgets/kotak_field.h"
#include "widgets/permukaan.h"
#include "widgets/pickers.h"
#include "widgets/saran_field.h"
#include "widgets/tata_kartu.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

namespace lotwise {
namespace penjualan {

namespace {

constexpr int kJarakPanel = 16;

const QString kPemisah = QStringLiteral("  ·  ");

TeksTema *teksGaya(const QString &s, qreal ukuran, int bobot, WarnaTema warna, QWidget *parent, int barisMaks = 1)
{
    GayaTeksTema g;
    g.ukuran = ukuran;
    g.bobot = bobot;
    g.warna = warna;
    g.barisMaks = barisMaks;
    return new TeksTema(s, g, parent);
}

// A row of a search picker: initials, the bold name with an optional line under it, and an
// optional trailing widget.
QWidget *barisPicker(const QString &nama, const QString &bawah, QWidget *ekor, bool ekorRapat = false)
{
    // The row is returned without a parent, so the caller takes it over. Everything put in it, the
    // trailing widget included, becomes its child and is deleted with it.
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    h->addWidget(new Inisial(nama, 18, w), 0, Qt::AlignVCenter);
    auto *kolom = new QVBoxLayout;
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(2);
    kolom->addWidget(teksGaya(nama, 14.5, 600, &Tok::teks, w));
    if (!bawah.isEmpty())
        kolom->addWidget(teksGaya(bawah, 12, 400, &Tok::teksRedup, w));
    if (ekor && ekorRapat) {
        // The trailing widget follows the name; the name gives way (with an ellipsis).
        auto *depan = new QHBoxLayout;
        depan->setSpacing(8);
        depan->addLayout(kolom, 0);
        ekor->setParent(w);
        depan->addWidget(ekor, 0, Qt::AlignVCenter);
        // The stretch takes the room left over, so the trailing widget stays beside the name
        // instead of moving to the right edge.
        depan->addStretch(1);
        h->addLayout(depan, 1);
        return w;
    }
    h->addLayout(kolom, 1);
    if (ekor) {
        ekor->setParent(w);
        h->addWidget(ekor, 0, Qt::AlignVCenter);
    }
    return w;
}

// The text shown for a chosen marketing person: name "Rina" with group "Tim A" gives "Rina  ·  Tim
// A", and without a group the name stands alone with no separator.
QString nilaiMarketing(const MarketingItem &m)
{
    return m.grup.isEmpty() ? m.nama : m.nama % kPemisah % m.grup;
}

// An empty id and the id "0" both count as no coordinator, so a sale can hold a Koordinator
// object, whose name the field then shows, and still fail the check.
bool adaKoordinator(const std::optional<Koordinator> &k)
{
    return k && !k->id.isEmpty() && k->id != u"0";
}

GayaTombol gayaTeks(int tinggi = 36)
{
    GayaTombol g = GayaTombol::teksSaja();
    g.tinggi = tinggi;
    g.padding = 12;
    g.ukuranTeks = 13.5;
    return g;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The notice that the typed identity number belongs to a registered customer.

class TabKonsumen::KotakNik : public Permukaan {
public:
    KotakNik(std::function<void()> gunakan, QWidget *parent)
        : Permukaan(parent, GayaPermukaan::dengan(&Tok::peringatanLatar, 12))
    {
        setObjectName(QStringLiteral("konsumen.nikTerdaftar"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(14, 10, 8, 10);
        h->setSpacing(10);
        h->addWidget(new IkonLabel(QStringLiteral("info"), 20, &Tok::peringatan, this), 0, Qt::AlignVCenter);
        _teks = teksGaya({}, 13, 500, &Tok::peringatan, this, 0);
        _teks->setObjectName(QStringLiteral("konsumen.nikTerdaftar.teks"));
        h->addWidget(_teks, 1);
        GayaTombol g = gayaTeks(34);
        g.latar = &Tok::peringatan;
        _gunakan = new Tombol(QStringLiteral("Gunakan"), std::move(gunakan), this, g);
        _gunakan->setObjectName(QStringLiteral("konsumen.gunakan"));
        h->addWidget(_gunakan, 0, Qt::AlignVCenter);
    }

    // Fills in the text and sets the button only; _cekNik decides whether the box is visible. A
    // locked sale still shows the notice, with the button disabled.
    void tampilkan(const Konsumen &k, bool aktif)
    {
        _teks->setTeks(QStringLiteral("NIK ini sudah terdaftar atas nama ") % k.nama % QStringLiteral(" (") % k.kode %
                       QStringLiteral(")."));
        _gunakan->setEnabled(aktif);
    }

private:
    TeksTema *_teks;
    Tombol *_gunakan;
};

// ---------------------------------------------------------------------------------------------
// The drop-down field of the profession: label, the selection or the hint, a drop-down arrow,
// and its check under it. A tap opens the choices (the step's menu).

class TabKonsumen::PilihProfesi : public KontrolKlik {
public:
    using Validator = std::function<std::optional<QString>()>;

    // The control never changes the profession itself: a tap runs buka, the menu writes the choice
    // to the sale, and the next segarkan brings it back through setNilai.
    PilihProfesi(std::function<void()> buka, Validator validator, QWidget *parent = nullptr)
        : KontrolKlik(parent)
        , _buka(std::move(buka))
        , _validator(std::move(validator))
    {
        setObjectName(QStringLiteral("konsumen.profesi"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Changes the shown value without running the check again, so an old error stays until
    // validasi is called.
    void setNilai(const std::optional<QString> &nilai)
    {
        if (nilai == _nilai)
            return;
        _nilai = nilai;
        update();
    }
    const std::optional<QString> &nilai() const { return _nilai; }
    const std::optional<QString> &galat() const { return _galat; }
    // Returns true when there is no error; without a validator the field counts as valid. The
    // layout is told about a changed error because the error line changes the height.
    bool validasi()
    {
        const std::optional<QString> g = _validator ? _validator() : std::nullopt;
        if (g != _galat) {
            _galat = g;
            updateGeometry();
            update();
        }
        return !_galat;
    }

    // The box is 56 high and an error adds a 20 pixel line under it, so the height goes from 56 to
    // 76. paintEvent relies on this room when it draws the error from 58 to 76.
    QSize sizeHint() const override { return {240, kTinggi + (_galat ? 20 : 0)}; }
    QSize minimumSizeHint() const override { return {120, kTinggi + (_galat ? 20 : 0)}; }

protected:
    void diklik() override
    {
        if (isEnabled() && _buka)
            _buka();
    }
    // The constructor sets the hand cursor for the enabled state, so every later change of that
    // state has to set it again.
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::EnabledChange)
            setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        KontrolKlik::changeEvent(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Tok &t = Tok::aktif();
        const Tema &tema = Tema::aktif();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool aktif = isEnabled();
        // The box covers just the top kTinggi pixels, whatever the widget's height, so an error
        // line does not stretch it. The half-pixel inset keeps the outline from being cut at the
        // widget's edge.
        const QRectF r = QRectF(0, 0, width(), kTinggi).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(aktif && hover() ? campur(t.isian, t.isianKuat, 0.5) : t.isian);
        p.setPen(_galat ? QPen(t.bahaya, 1.2) : QPen(Qt::NoPen));
        p.drawRoundedRect(r, 12, 12);
        const qreal x = 46;
        lukisIkonMaterial(p, QRectF(14, kTinggi / 2.0 - 10, 20, 20), QStringLiteral("work"),
                          aktif ? t.teksSekunder : t.teksRedup, 20);
        // Text runs from 46, past the icon, to 44 before the right edge, where the arrow stands. A
        // field 240 wide leaves 150 for text, and longer text ends in an ellipsis.
        const qreal wTeks = width() - x - 44;
        const QFont fl = tema.fontPx(11.5, 500);
        p.setFont(fl);
        p.setPen(_galat ? t.bahaya : t.teksRedup);
        p.drawText(QRectF(x, 8, wTeks, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(fl).elidedText(QStringLiteral("Profesi *"), Qt::ElideRight, wTeks));
        // Without a value the hint is drawn in normal weight and the muted colour; a chosen value
        // is heavier, and takes the full text colour only while the field is enabled.
        const QFont fn = tema.fontPx(14.5, _nilai ? 500 : 400);
        p.setFont(fn);
        p.setPen(_nilai && aktif ? t.teks : t.teksRedup);
        p.drawText(
            QRectF(x, 26, wTeks, 22), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(fn).elidedText(_nilai.value_or(QStringLiteral("Pilih profesi")), Qt::ElideRight, wTeks));
        lukisIkonMaterial(p, QRectF(width() - 38, kTinggi / 2.0 - 12, 24, 24), QStringLiteral("arrow_drop_down"),
                          t.teksRedup, 24);
        if (_galat) {
            const QFont fg = tema.fontPx(12, 400);
            p.setFont(fg);
            p.setPen(t.bahaya);
            p.drawText(QRectF(14, kTinggi + 2, width() - 28, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(fg).elidedText(*_galat, Qt::ElideRight, width() - 28));
        }
    }

private:
    static constexpr int kTinggi = 56;
    std::function<void()> _buka;
    Validator _validator;
    std::optional<QString> _nilai;
    std::optional<QString> _galat;
};

// ---------------------------------------------------------------------------------------------

const QStringList &TabKonsumen::profesiTetap()
{
    static const QStringList daftar{QStringLiteral("Pegawai / Karyawan"), QStringLiteral("Profesional"),
                                    QStringLiteral("Wiraswasta Swasta Pemilik")};
    return daftar;
}

// Makes the form in which two professions are compared: lower case, runs of spaces reduced to one,
// and no spaces around a slash. "Pegawai /  Karyawan" and "pegawai/karyawan" both give
// "pegawai/karyawan". The key is for comparing, not for showing.
QString TabKonsumen::kunciProfesi(const QString &profesi)
{
    static const QRegularExpression garisMiring(QStringLiteral("\\s*/\\s*"));
    QString k = profesi.toLower().simplified();
    k.replace(garisMiring, QStringLiteral("/"));
    return k;
}

// Returns the fixed professions, plus the sale's own when it matches none of them, and reports the
// selected one. "pegawai/karyawan" selects the fixed "Pegawai / Karyawan" and the list stays at
// three; "Dokter" is appended as a fourth entry and selected; blank text selects nothing. The
// sale's text is not changed, and terpilih may be null.
QStringList TabKonsumen::pilihanProfesi(const QString &profesi, std::optional<QString> *terpilih)
{
    QStringList hasil = profesiTetap();
    std::optional<QString> pilih;
    const QString t = profesi.trimmed();
    if (!t.isEmpty()) {
        const QString kunci = kunciProfesi(t);
        for (const QString &p : profesiTetap())
            if (kunciProfesi(p) == kunci) {
                pilih = p;
                break;
            }
        if (!pilih) {
            hasil.append(t);
            pilih = t;
        }
    }
    if (terpilih)
        *terpilih = pilih;
    return hasil;
}

// The pickers for marketing do not exist until segarkan runs at the end, since _bangunMarketing
// makes just their empty holder.
TabKonsumen::TabKonsumen(const FormCtx &ctx, QWidget *parent)
    : LangkahForm(parent)
    , _ctx(ctx)
{
    setObjectName(QStringLiteral("tabKonsumen"));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    _panelIdentitas = _bangunIdentitas();
    _panelProfesi = _bangunProfesiAlamat();
    _panelMarketing = _bangunMarketing();
    // The cards stand kJarakPanel apart (between the cards, not their shadows): identity and
    // profession side by side (one below the other in a narrow window), the marketing card below.
    auto *tata = new TataKartu(this, kJarakPanel);
    tata->tambahBaris({_panelIdentitas, _panelProfesi}, {1, 1});
    tata->tambah(_panelMarketing);
    _tata();
    segarkan(ctx);
}

TabKonsumen::~TabKonsumen() = default;

std::optional<QString> TabKonsumen::galatProfesi() const
{
    return _profesi->galat();
}

Panel *TabKonsumen::_bangunIdentitas()
{
    PenjualanInput &s = *_ctx.item;
    auto *aksi = new QWidget;
    auto *ha = new QHBoxLayout(aksi);
    ha->setContentsMargins(0, 0, 0, 0);
    ha->setSpacing(0);
    _lepas = new Tombol(
        QStringLiteral("Lepas"),
        [this] {
            // The same conditions as the button's enabled state in segarkan, tested again at the
            // click: a locked sale or one with a bookId keeps its customer.
            if (_ctx.locked() || !_ctx.item->bookId.isEmpty())
                return;
            _ctx.item->lepasKonsumen(false);
            _ctx.segarkan();
        },
        aksi, gayaTeks(), QStringLiteral("link_off"));
    _lepas->setObjectName(QStringLiteral("konsumen.lepas"));
    GayaTombol tonal = GayaTombol::tonal();
    tonal.tinggi = 36;
    tonal.padding = 14;
    tonal.ukuranTeks = 13.5;
    _cari = new Tombol(
        QStringLiteral("Cari terdaftar"), [this] { cariKonsumen(); }, aksi, tonal, QStringLiteral("person_search"));
    _cari->setObjectName(QStringLiteral("konsumen.cari"));
    ha->addWidget(_lepas);
    ha->addWidget(_cari);

    // Names a field and adds it to _isian, the list that segarkan and validasi walk through. A
    // field left out of it would be neither refreshed nor checked with the others.
    auto tambah = [this](IsianForm *f, const char *nama) {
        f->setObjectName(QString::fromLatin1(nama));
        _isian.append(f);
        return f;
    };
    OpsiTeks wajibIsi;
    wajibIsi.wajibIsi = true;
    QList<QWidget *> anak;
    anak << tambah(teks(_ctx, s.nama, QStringLiteral("Nama Konsumen"), QStringLiteral("person"), wajibIsi),
                   "konsumen.nama");
    OpsiTeks opsiNik = wajibIsi;
    opsiNik.hint = QStringLiteral("16 digit NIK");
    // Every change of the number runs the lookup again, so the notice follows the typing.
    opsiNik.onChanged = [this](const QString &) { _cekNik(); };
    anak << tambah(
        teks(_ctx, s.nik, QStringLiteral("Nomor Identitas (KTP, SIM, Paspor)"), QStringLiteral("badge"), opsiNik),
        "konsumen.nik");
    _kotakNik = new KotakNik(
        [this] {
            // _cocokNik is read at the click, not when the box is built, so the button uses the
            // match found last.
            if (_cocokNik && !_ctx.locked())
                _pakaiKonsumen(*_cocokNik);
        },
        nullptr);
    _kotakNik->hide();
    anak << _kotakNik;
    OpsiTeks opsiHp = wajibIsi;
    opsiHp.angka = true;
    anak << tambah(teks(_ctx, s.hp, QStringLiteral("Nomor Handphone"), QStringLiteral("phone"), opsiHp), "konsumen.hp");
    OpsiTeks opsiNpwp;
    opsiNpwp.angka = true;
    IsianForm *npwp =
        tambah(teks(_ctx, s.npwp, QStringLiteral("NPWP"), QStringLiteral("receipt"), opsiNpwp), "konsumen.npwp");
    IsianForm *email = tambah(teks(_ctx, s.email, QStringLiteral("Email"), QStringLiteral("mail")), "konsumen.email");
    // Each asks the row for the room its text needs (up to a bound), so that the row puts them
    // one under the other rather than cut a tax number or an address.
    for (IsianForm *f : {npwp, email})
        if (QLineEdit *e = f->lineEdit()) {
            // Minimum width is the text's start, its measured width and 28 pixels of room at the
            // end, capped at 420. The cap keeps a very long address from forcing the row ever
            // wider.
            const auto ukur = [f, e](const QString &isi) {
                const int perlu = kMulaiTeksKotakField + e->fontMetrics().horizontalAdvance(isi) + 28;
                f->setMinimumWidth(std::min(perlu, 420));
            };
            connect(e, &QLineEdit::textChanged, f, ukur);
            // textChanged fires on changes only, so the text already in the field is measured once
            // here.
            ukur(e->text());
        }
    anak << new BarisForm({npwp, email});

    // This string both sets the subtitle and finds its label again below, by comparing texts. The
    // search therefore has to use the same string and run before anything changes the label;
    // without a match _subjudul is not assigned here, and its users test it for null.
    const QString subjudulAwal = QStringLiteral("Isi manual atau cari yang sudah terdaftar");
    IsiPanel isi;
    isi.judul = QStringLiteral("Identitas Konsumen");
    isi.subjudul = subjudulAwal;
    isi.ikon = QStringLiteral("person");
    isi.aksi = aksi;
    isi.anak = anak;
    auto *panel = new Panel(isi, this);
    panel->setObjectName(QStringLiteral("konsumen.panelIdentitas"));
    // The head's subtitle follows the link of the sale.
    if (QWidget *kepala = panel->kepala())
        for (TeksTema *t : kepala->findChildren<TeksTema *>(Qt::FindDirectChildrenOnly))
            if (t->teks() == subjudulAwal)
                _subjudul = t;
    if (_subjudul)
        _subjudul->setObjectName(QStringLiteral("konsumen.subjudul"));
    return panel;
}

Panel *TabKonsumen::_bangunProfesiAlamat()
{
    PenjualanInput &s = *_ctx.item;
    QList<QWidget *> anak;
    // The check looks at _profesiTerpilih, not at the sale's text. segarkan has to update that
    // member before validasi is called, or the result belongs to the previous choice.
    _profesi = new PilihProfesi([this] { _bukaMenuProfesi(); },
                                [this]() -> std::optional<QString> {
                                    if (_profesiTerpilih)
                                        return std::nullopt;
                                    return QStringLiteral("Pilih profesi");
                                });
    anak << _profesi;

    // The description, offering the descriptions the project's customers use.
    _saran = new SaranField(s.profesiDesc, QStringLiteral("Deskripsi Profesi"), {});
    _saran->setObjectName(QStringLiteral("konsumen.profesiDesc"));
    segarkanSaran(*_saran, _ctx);
    anak << _saran;

    OpsiTeks tigaBaris;
    tigaBaris.maxLines = 3;
    IsianForm *alamat =
        teks(_ctx, s.alamat, QStringLiteral("Alamat Sesuai Identitas"), QStringLiteral("home"), tigaBaris);
    alamat->setObjectName(QStringLiteral("konsumen.alamat"));
    IsianForm *surat = teks(_ctx, s.alamatSurat, QStringLiteral("Alamat Surat Menyurat"),
                            QStringLiteral("markunread_mailbox"), tigaBaris);
    surat->setObjectName(QStringLiteral("konsumen.alamatSurat"));
    // These two are added by hand because they do not pass through the helper in _bangunIdentitas;
    // without this line they would miss refresh and validation.
    _isian << alamat << surat;
    anak << alamat << surat;

    auto *barisSalin = new QWidget;
    auto *hs = new QHBoxLayout(barisSalin);
    hs->setContentsMargins(0, 0, 0, 0);
    _salin = new Tombol(
        QStringLiteral("Sama dengan alamat identitas"),
        [this] {
            if (_ctx.locked())
                return;
            // Copies the text as it is at the click. The two addresses are not tied together, so a
            // later edit of the identity address leaves the mailing address alone.
            _ctx.item->alamatSurat.setTeks(_ctx.item->alamat.teks());
            _ctx.segarkan();
        },
        barisSalin, gayaTeks(), QStringLiteral("content_copy"));
    _salin->setObjectName(QStringLiteral("konsumen.salinAlamat"));
    hs->addWidget(_salin);
    hs->addStretch(1);
    anak << barisSalin;

    IsiPanel isi;
    isi.judul = QStringLiteral("Profesi & Alamat");
    isi.ikon = QStringLiteral("work");
    isi.anak = anak;
    auto *panel = new Panel(isi, this);
    panel->setObjectName(QStringLiteral("konsumen.panelProfesi"));
    return panel;
}

Panel *TabKonsumen::_bangunMarketing()
{
    // Just the holder is made here. The fields inside depend on whether the sale has a project,
    // and _bangunPickerMarketing replaces them without touching the panel.
    _wadahPicker = new QWidget;
    _lapisPicker = new QVBoxLayout(_wadahPicker);
    _lapisPicker->setContentsMargins(0, 0, 0, 0);
    IsiPanel isi;
    isi.judul = QStringLiteral("Marketing");
    isi.subjudul = QStringLiteral("Koordinator terisi otomatis dari atasan marketing");
    isi.ikon = QStringLiteral("person_pin");
    isi.anak = {_wadahPicker};
    auto *panel = new Panel(isi, this);
    panel->setObjectName(QStringLiteral("konsumen.panelMarketing"));
    return panel;
}

// The two picker fields; made again when the sale gains or loses its project (their hint).
void TabKonsumen::_bangunPickerMarketing()
{
    const bool proyek = _ctx.item->proyek.has_value();
    // Most refreshes leave this state as it was, and then the existing fields stay, along with any
    // error they show.
    if (_pickerDenganProyek == proyek)
        return;
    _pickerDenganProyek = proyek;
    // The old fields go once the current event is done (one of them may be running it).
    while (QLayoutItem *it = _lapisPicker->takeAt(0)) {
        if (QWidget *w = it->widget()) {
            w->hide();
            // Until the deferred deletion the old fields still exist beside the new ones. Clearing
            // their names keeps a search by object name from finding a field that is about to go.
            for (QWidget *anak : w->findChildren<QWidget *>())
                anak->setObjectName(QString());
            w->deleteLater();
        }
        // takeAt hands the layout item over to the caller; deleting it does not delete the widget,
        // which goes by deleteLater.
        delete it;
    }
    const QString dulu = QStringLiteral("Pilih proyek dulu");
    // Made without a value, since segarkan sets it right after. The check reads the sale through
    // _ctx when it runs, so it stays right after segarkan has replaced _ctx.
    _marketing = new PickerField(
        QStringLiteral("Nama Marketing *"), std::nullopt, proyek ? QStringLiteral("Pilih marketing") : dulu,
        QStringLiteral("person_pin"), [this]() { return pilihMarketing(); },
        [this]() -> std::optional<QString> {
            if (_ctx.item->marketing)
                return std::nullopt;
            return QStringLiteral("Pilih marketing");
        });
    _marketing->setObjectName(QStringLiteral("konsumen.marketing"));
    _koordinator = new PickerField(
        QStringLiteral("Koordinator Marketing *"), std::nullopt, proyek ? QStringLiteral("Pilih koordinator") : dulu,
        QStringLiteral("supervisor_account"), [this]() { return pilihKoordinator(); },
        [this]() -> std::optional<QString> {
            if (adaKoordinator(_ctx.item->koordinator))
                return std::nullopt;
            return QStringLiteral("Pilih koordinator");
        });
    _koordinator->setObjectName(QStringLiteral("konsumen.koordinator"));
    auto *baris = new BarisForm({_marketing, _koordinator}, {}, _wadahPicker);
    _lapisPicker->addWidget(baris);
}

void TabKonsumen::segarkan(const FormCtx &ctx)
{
    // The new context goes in first, because the callbacks, _cekNik and the checks called below
    // all read _ctx.
    _ctx = ctx;
    PenjualanInput &s = *_ctx.item;
    const bool kunci = _ctx.locked();
    const bool proyek = s.proyek.has_value();
    const bool terhubung = !s.konsumenId.isEmpty();

    for (IsianForm *f : std::as_const(_isian))
        f->segarkan(_ctx);

    // Identity panel head.
    if (_subjudul)
        _subjudul->setTeks(terhubung ? QStringLiteral("Konsumen terdaftar · ") % s.konsumenKode
                                     : QStringLiteral("Isi manual atau cari yang sudah terdaftar"));
    _lepas->setVisible(terhubung);
    // A linked customer of a sale with a bookId still shows this button, but disabled.
    _lepas->setEnabled(!kunci && s.bookId.isEmpty());
    _cari->setVisible(!terhubung);
    _cari->setEnabled(!kunci && proyek);
    _cekNik();

    // Profession and addresses.
    segarkanSaran(*_saran, _ctx);
    // _saranUntuk is set before the load starts, so repeated refreshes of the same project do not
    // load again. A failed load is likewise not repeated until the project changes. The old
    // project's suggestions are cleared at once rather than left standing during the load.
    if (proyek && _saranUntuk != s.proyek->id) {
        _saranUntuk = s.proyek->id;
        _saran->setSaran({});
        // The returned task is dropped: a QCoro task starts by itself and runs on to its end
        // without being awaited.
        _muatSaran(s.proyek->id);
    } else if (!proyek && _saranUntuk) {
        _saranUntuk.reset();
        _saran->setSaran({});
    }
    // Has to come before the checks at the end of this method, which depend on _profesiTerpilih.
    pilihanProfesi(s.profesi.teks(), &_profesiTerpilih);
    _profesi->setNilai(_profesiTerpilih);
    _profesi->setEnabled(!kunci);
    _salin->setEnabled(!kunci);

    // Marketing.
    _bangunPickerMarketing();
    _marketing->setNilai(s.marketing ? std::optional<QString>(nilaiMarketing(*s.marketing)) : std::nullopt);
    _koordinator->setNilai(s.koordinator ? std::optional<QString>(s.koordinator->nama) : std::nullopt);
    _marketing->setEnabled(!kunci && proyek);
    _koordinator->setEnabled(!kunci && proyek);

    // Errors are brought up to date on a refresh only while the form is showing problems;
    // otherwise an unfilled sale would turn red before the user had finished.
    if (_ctx.tampilMasalah) {
        _profesi->validasi();
        _marketing->validasi();
        _koordinator->validasi();
    }
}

bool TabKonsumen::validasi()
{
    bool ok = true;
    // The field's check stands before "&& ok" so that it runs even after an earlier failure. The
    // other way round, evaluation would stop at the first error and later fields would not show
    // theirs.
    for (IsianForm *f : std::as_const(_isian))
        ok = f->validasi() && ok;
    ok = _profesi->validasi() && ok;
    ok = _marketing->validasi() && ok;
    ok = _koordinator->validasi() && ok;
    return ok;
}

void TabKonsumen::_tata()
{
    const bool sempit = Layar::sempit(this);
    // Also ends the cycle in which updateGeometry leads to a new resize, which calls this method
    // again.
    if (_sempit == sempit)
        return;
    _sempit = sempit;
    _cari->setLabel(sempit ? QStringLiteral("Cari") : QStringLiteral("Cari terdaftar"));
    updateGeometry();
}

void TabKonsumen::resizeEvent(QResizeEvent *e)
{
    LangkahForm::resizeEvent(e);
    _tata();
}

void TabKonsumen::showEvent(QShowEvent *e)
{
    LangkahForm::showEvent(e);
    _tata();
}

// ---------------------------------------------------------------------------------------------
// Registered identity number

void TabKonsumen::_cekNik()
{
    // A lookup needs at least 10 characters after trimming, a project, no linked customer yet and
    // a data source. With 9 characters, or once a customer is linked, cocok stays empty and the
    // notice is hidden.
    const PenjualanInput &s = *_ctx.item;
    const QString t = s.nik.teks().trimmed();
    std::optional<Konsumen> cocok;
    if (t.size() >= 10 && s.proyek && s.konsumenId.isEmpty() && _ctx.master) {
        const QString id = s.proyek->id;
        // List, loading flag and remembered failure belong to one project and are reset together.
        // A load still running for the former project finds _konsumenUntuk changed and drops its
        // result.
        if (_konsumenUntuk != id) {
            _konsumenUntuk = id;
            _daftarKonsumen.reset();
            _memuatKonsumen = false;
            _nikGagal.reset();
        }
        if (_daftarKonsumen) {
            // The trimmed number has to equal the stored one exactly, and the first match in the
            // list wins.
            for (const Konsumen &k : std::as_const(*_daftarKonsumen))
                if (k.identitas == t) {
                    cocok = k;
                    break;
                }
        } else if (!_memuatKonsumen && _nikGagal != t) {
            // A failed load is tried again only once the number has changed. The load checks
            // again when it is done (at once when the list is there already).
            _muatKonsumen(id);
            // A load that finishes at once has already called this method again and set the
            // notice. Going on with the empty cocok would hide it.
            return;
        }
    }
    // Kept for the notice's button, which has no other way to know which customer is meant.
    _cocokNik = cocok;
    if (cocok)
        _kotakNik->tampilkan(*cocok, !_ctx.locked());
    _kotakNik->setVisible(cocok.has_value());
}

QCoro::Task<void> TabKonsumen::_muatKonsumen(QString proyekId)
{
    // The step may be deleted while the coroutine waits, so after co_await members are reached
    // through this guarded pointer. proyekId is taken by value for the same reason: it has to
    // outlive the call.
    QPointer<TabKonsumen> hidup(this);
    MasterData *md = _ctx.master;
    _memuatKonsumen = true;
    // Stays empty when the load throws, which is how failure is told apart from a list that loaded
    // but has no entries.
    std::optional<QList<Konsumen>> hasil;
    try {
        QCoro::Task<QList<Konsumen>> tugas = md->konsumen(proyekId);
        hasil = co_await std::move(tugas);
    } catch (...) {
    }
    if (!hidup || hidup->_konsumenUntuk != proyekId)
        co_return;
    // Has to be cleared on failure as well; left set, it would block any further load for this
    // project.
    hidup->_memuatKonsumen = false;
    // On failure the number now in the field is remembered before _cekNik runs. Without that,
    // _cekNik would see no list and no load, and start the same load again straight away.
    if (hasil)
        hidup->_daftarKonsumen = std::move(hasil);
    else
        hidup->_nikGagal = hidup->_ctx.item->nik.teks().trimmed();
    hidup->_cekNik();
}

QCoro::Task<void> TabKonsumen::_muatSaran(QString proyekId)
{
    QPointer<TabKonsumen> hidup(this);
    MasterData *md = _ctx.master;
    if (!md)
        co_return;
    std::optional<MasterData::SaranProfesi> hasil;
    try {
        QCoro::Task<MasterData::SaranProfesi> tugas = md->saranProfesi(proyekId);
        hasil = co_await std::move(tugas);
    } catch (...) {
    }
    // A result is dropped when the step is gone, when the sale has moved to another project
    // meanwhile, or when the load failed. A failure is silent: the field simply offers no
    // suggestions.
    if (!hidup || hidup->_saranUntuk != proyekId || !hasil)
        co_return;
    hidup->_saran->setSaran(hasil->second);
}

void TabKonsumen::_pakaiKonsumen(const Konsumen &k)
{
    _ctx.item->pilihKonsumen(k);
    _ctx.segarkan();
}

// ---------------------------------------------------------------------------------------------
// Pickers

QCoro::Task<void> TabKonsumen::cariKonsumen()
{
    // The sale is remembered before the wait, so that a result picked for it cannot end up in
    // another sale shown by then.
    PenjualanInput *item = _ctx.item;
    if (!item->proyek || _ctx.locked() || !_ctx.master)
        co_return;
    QPointer<TabKonsumen> hidup(this);
    MasterData *md = _ctx.master;
    // The id is copied into the loader, which may run while the picker is open, so it does not
    // depend on the sale's project at that time.
    const QString id = item->proyek->id;
    std::function<QCoro::Task<QList<Konsumen>>()> muat = [md, id]() { return md->konsumen(id); };
    std::function<QString(const Konsumen &)> cari = [](const Konsumen &k) -> QString {
        return QStringList{k.nama, k.identitas, k.hp, k.kode, k.alamat}.join(u' ');
    };
    std::function<QWidget *(QWidget *, const Konsumen &)> baris = [](QWidget *, const Konsumen &k) -> QWidget * {
        // Empty values are left out before joining, so no stray separator appears. With both
        // missing, the text is empty and barisPicker leaves out the second line.
        QStringList bawah;
        for (const QString &s : {k.identitas, k.hp})
            if (!s.isEmpty())
                bawah << s;
        TeksTema *kode = teksGaya(k.kode, 11.5, 500, &Tok::teksRedup, nullptr);
        return barisPicker(k.nama, bawah.join(kPemisah), kode);
    };
    QCoro::Task<std::optional<Konsumen>> tugas =
        showSearchPicker<Konsumen>(this, QStringLiteral("Cari Konsumen"), item->proyek->nama,
                                   QStringLiteral("Nama, NIK, no. HP, atau kode konsumen…"), muat, cari, baris);
    const std::optional<Konsumen> k = co_await std::move(tugas);
    // The dialog may have been cancelled, or the step closed, the sale exchanged or locked while
    // it was open. Each of these ends here without a change.
    if (!hidup || !k || !hidup->_sama(item) || hidup->_ctx.locked())
        co_return;
    hidup->_pakaiKonsumen(*k);
}

QCoro::Task<void> TabKonsumen::pilihMarketing()
{
    PenjualanInput *item = _ctx.item;
    if (!item->proyek || _ctx.locked() || !_ctx.master)
        co_return;
    QPointer<TabKonsumen> hidup(this);
    MasterData *md = _ctx.master;
    const QString id = item->proyek->id;
    std::function<QCoro::Task<QList<MarketingItem>>()> muat = [md, id]() { return md->marketing(id); };
    std::function<QString(const MarketingItem &)> cari = [](const MarketingItem &m) -> QString {
        return m.nama % u' ' % m.grup % u' ' % m.atasanNama;
    };
    std::function<QWidget *(QWidget *, const MarketingItem &)> baris = [](QWidget *,
                                                                          const MarketingItem &m) -> QWidget * {
        const QString bawah = m.atasanNama.isEmpty() ? QString() : QStringLiteral("Koordinator: ") % m.atasanNama;
        return barisPicker(m.nama, bawah, m.grup.isEmpty() ? nullptr : new Pill(m.grup));
    };
    // The group list comes from its own request, not from the loaded people; grupDari tells the
    // picker which group a person belongs to.
    std::function<QCoro::Task<QStringList>()> grup = [md]() { return md->grupMarketing(); };
    std::function<QString(const MarketingItem &)> grupDari = [](const MarketingItem &m) { return m.grup; };
    QCoro::Task<std::optional<MarketingItem>> tugas = showSearchPicker<MarketingItem>(
        this, QStringLiteral("Pilih Marketing"), item->proyek->nama, QStringLiteral("Cari nama marketing atau grup…"),
        muat, cari, baris, grup, grupDari);
    const std::optional<MarketingItem> m = co_await std::move(tugas);
    // item is a plain pointer from before the wait, so _sama has to accept it before it is used
    // below.
    if (!hidup || !m || !hidup->_sama(item) || hidup->_ctx.locked())
        co_return;
    item->pilihMarketing(*m);
    hidup->_ctx.segarkan();
}

QCoro::Task<void> TabKonsumen::pilihKoordinator()
{
    PenjualanInput *item = _ctx.item;
    if (!item->proyek || _ctx.locked() || !_ctx.master)
        co_return;
    QPointer<TabKonsumen> hidup(this);
    MasterData *md = _ctx.master;
    const QString id = item->proyek->id;
    std::function<QCoro::Task<QList<Koordinator>>()> muat = [md, id]() { return md->koordinator(id); };
    std::function<QString(const Koordinator &)> cari = [](const Koordinator &k) { return k.nama; };
    std::function<QWidget *(QWidget *, const Koordinator &)> baris = [](QWidget *, const Koordinator &k) -> QWidget * {
        // Passes true for ekorRapat, so the label stands right after the name instead of at the
        // row's far edge.
        return barisPicker(k.nama, QString(), k.atasanMarketing ? new Pill(Koordinator::labelAtasan) : nullptr, true);
    };
    QCoro::Task<std::optional<Koordinator>> tugas =
        showSearchPicker<Koordinator>(this, QStringLiteral("Pilih Koordinator Marketing"), item->proyek->nama,
                                      QStringLiteral("Cari nama koordinator…"), muat, cari, baris);
    const std::optional<Koordinator> k = co_await std::move(tugas);
    if (!hidup || !k || !hidup->_sama(item) || hidup->_ctx.locked())
        co_return;
    // Replaces the coordinator alone; the chosen marketing person stays as it is.
    item->koordinator = *k;
    hidup->_ctx.segarkan();
}

// Offers the entries of pilihanProfesi, so a sale with a profession of its own sees it listed too.
// After a fixed one is picked, the former text is no longer in the sale and is missing from the
// next menu.
void TabKonsumen::_bukaMenuProfesi()
{
    if (_ctx.locked())
        return;
    std::optional<QString> pilih;
    const QStringList daftar = pilihanProfesi(_ctx.item->profesi.teks(), &pilih);
    QList<EntriMenu> entri;
    for (const QString &p : daftar) {
        EntriMenu e = EntriMenu::item(p, p);
        // An empty selection equals no entry, so a sale without a profession opens the menu with
        // nothing marked.
        e.pilih = pilih == p;
        entri << e;
    }
    QPointer<TabKonsumen> hidup(this);
    PenjualanInput *item = _ctx.item;
    MenuPil::Opsi opsi;
    // The menu is at least as wide as the field. A field 180 wide gives limits of 200 and 340; one
    // 500 wide gives 500 for both.
    opsi.lebarMin = std::max(200, _profesi->width());
    opsi.lebarMaks = std::max(340, _profesi->width());
    // Anchors the menu to the 56 pixel box rather than the whole widget, which is taller while an
    // error shows. The number has to match kTinggi of PilihProfesi.
    opsi.bagianJangkar = QRect(0, 0, _profesi->width(), 56);
    opsi.jarak = 4;
    MenuPil *menu = MenuPil::buka(
        _profesi, entri,
        [hidup, item](const QString &nilai) {
            // The choice arrives after this method has returned, so the step, the sale and the
            // lock are tested again before item is touched.
            if (!hidup || !hidup->_sama(item) || hidup->_ctx.locked())
                return;
            item->profesi.setTeks(nilai);
            hidup->_ctx.segarkan();
        },
        opsi);
    if (menu)
        menu->setObjectName(QStringLiteral("konsumen.menuProfesi"));
}

} // namespace penjualan
} // namespace lotwise
