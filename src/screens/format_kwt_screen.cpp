/*
 * Shows the receipt number format of each project as a card and lets permitted job titles change
 * it in a dialog. The screen loads projects, job title and role settings together, then rebuilds
 * its whole content from that state; a later change of the shared settings triggers another
 * rebuild. "Ubah" opens the dialog, whose answer is applied to freshly read settings, saved, and
 * followed by a rebuild and a message. Inside the dialog, edits run through one refresh that sets
 * the chips, the example and the save button. Coroutines and callbacks hold a QPointer, because
 * their widget can be gone when they continue.
 */
#include "screens/format_kwt_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <exception>

#include "ikon.h"
#include "services/galat.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "shell/halaman.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/platform.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/kontrol_standar.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"
#include "widgets/snack.h"
#include "widgets/tata_bungkus.h"
#include "widgets/tooltip_polos.h"
#include "widgets/wadah.h"

namespace lotwise {

namespace {

// The digit counts the dialog offers, both ends included. The combo box is filled from this range
// and pilihDigitKe() clamps to it, so the two stay in step.
constexpr int kDigitMin = 3;
constexpr int kDigitMaks = 8;
// The number "typed" in every example. The cards and the dialog both go through bagianContoh(), so
// their previews can be compared directly.
const QString kContohAngka = QStringLiteral("123");

// The cards' soft shadow: the room it takes around a card sets the gaps between the cards.
Bayangan bayanganKartu()
{
    return Bayangan::pil();
}

// A widget set in by the cards' shadow room, so that its edges line up with the cards'.
QWidget *rataKartu(QWidget *w)
{
    // The wrapper starts without a parent and takes over `w` through its layout. The caller has to
    // put it into a layout or another widget, which then owns both.
    auto *bungkus = new QWidget;
    bungkus->setAttribute(Qt::WA_TranslucentBackground);
    auto *h = new QHBoxLayout(bungkus);
    const QMargins bayang = bayanganKartu().jangkauan();
    h->setContentsMargins(bayang.left(), 0, bayang.right(), 0);
    h->addWidget(w);
    return bungkus;
}

// The code field types in capitals: every keystroke is upper-cased where it lands.
class ValidatorKapital final : public QValidator {
public:
    using QValidator::QValidator;
    // `input` comes by reference, so the line edit takes over the rewritten text: "abc" becomes
    // "ABC". Every text is Acceptable, so this validator converts input and never blocks a
    // keystroke.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// "Ketik 123 → " and the number the format composes for it on `tanggal`.
QList<BagianTeks> bagianContoh(const FormatKwt &format, const QDate &tanggal)
{
    // Two runs of text in one label: the lead-in in the secondary colour and the composed number
    // in bold. The date is a parameter because the pattern can hold month and year tokens; the
    // cards pass today, the dialog the day it was opened.
    return {{QStringLiteral("Ketik 123 → "), &Tok::teksSekunder, 400},
            {format.susun(kContohAngka, tanggal), &Tok::teks, 700}};
}

// A box in the warning colours with a lock icon and the text.
QWidget *kotakKunci(const QString &teks, QWidget *parent)
{
    // The box sits flat, without a shadow, and the icon is aligned to the top so that it stays
    // beside the first line when the text wraps.
    GayaKartu g;
    g.radius = 14;
    g.warna = &Tok::peringatanLatar;
    g.bayangan = Bayangan::tanpa();
    auto *kotak = new Kartu(parent, g);
    auto *h = new QHBoxLayout(kotak);
    h->setContentsMargins(14, 12, 14, 12);
    h->setSpacing(10);
    h->addWidget(new IkonLabel(QStringLiteral("lock"), 18, &Tok::peringatan, kotak), 0, Qt::AlignTop);
    auto *t = new TeksTema(teks, GayaTeksTema::dengan(13, 500, &Tok::peringatan, 0), kotak);
    t->setObjectName(QStringLiteral("formatKwt.kunci.teks"));
    h->addWidget(t, 1);
    return kotak;
}

// One project's card: name and its pill, the pattern and digits, the example, the warning of a
// missing code, and "Ubah".
QWidget *kartuProyek(const Proyek &p, const std::optional<AturKwt> &setelan, bool bolehUbah, bool sempit,
                     const QDate &hariIni, std::function<void()> ubah, QWidget *parent)
{
    // The card displays what this object resolves from the project and its optional stored
    // setting, so pattern, digits, example and warning all describe the same format.
    const FormatKwt format = FormatKwt::dari(p, setelan);
    auto *kartu = new Kartu(parent, GayaKartu{18, std::nullopt, bayanganKartu()});
    kartu->setObjectName(QStringLiteral("formatKwt.kartu.") + p.id);
    // The casts give both branches of the conditional one common type. A narrow screen stacks the
    // button under the text, a wide one puts it beside the text.
    QBoxLayout *luar =
        sempit ? static_cast<QBoxLayout *>(new QVBoxLayout(kartu)) : static_cast<QBoxLayout *>(new QHBoxLayout(kartu));
    luar->setContentsMargins(18, 16, 18, 16);
    luar->setSpacing(12);

    auto *teks = wadah(kartu);
    auto *v = tumpuk(teks, 6);
    auto *baris = new QHBoxLayout;
    baris->setContentsMargins(0, 0, 0, 0);
    baris->setSpacing(8);
    auto *nama = new TeksTema(judulKapital(p.nama), GayaTeksTema::dengan(15.5, 700, &Tok::teks, 2), teks);
    nama->setObjectName(QStringLiteral("formatKwt.nama"));
    baris->addWidget(nama, 0);
    // The pill depends on whether a setting is stored, not on its content: a stored pattern equal
    // to the built-in one still reads "Diatur".
    auto *pill = setelan ? new Pill(QStringLiteral("Diatur"), std::nullopt, teks)
                         : new Pill(QStringLiteral("Bawaan"), WarnaTema(&Tok::teksSekunder), teks);
    pill->setObjectName(QStringLiteral("formatKwt.status"));
    baris->addWidget(pill, 0, Qt::AlignVCenter);
    baris->addStretch(1);
    v->addLayout(baris);

    auto *pola = new TeksTema(QStringLiteral("Pola: ") + format.pola() + QStringLiteral("  ·  ") +
                                  QString::number(format.digit()) + QStringLiteral(" digit"),
                              GayaTeksTema::dengan(13, 400, &Tok::teksSekunder, 0), teks);
    pola->setObjectName(QStringLiteral("formatKwt.pola"));
    v->addWidget(pola);
    auto *contoh = new TeksTema({}, GayaTeksTema::dengan(13.5, 400, &Tok::teks, 0), teks);
    contoh->setBagian(bagianContoh(format, hariIni));
    contoh->setObjectName(QStringLiteral("formatKwt.contoh"));
    v->addWidget(contoh);
    if (!format.dikenal()) {
        auto *awas = new TeksTema(QStringLiteral("Kode proyek kosong di Kavera — isi kode di pengaturan ini."),
                                  GayaTeksTema::dengan(12.5, 500, &Tok::peringatan, 0), teks);
        awas->setObjectName(QStringLiteral("formatKwt.peringatan"));
        v->addWidget(awas);
    }
    luar->addWidget(teks, 1);

    GayaTombol gt = GayaTombol::tonal();
    gt.tinggi = 36;
    gt.ukuranTeks = 13;
    // A user without the right still sees the button, but disabled. FormatKwtScreen::ubah() checks
    // the right again, so the rule does not rest on this widget's state.
    auto *tombol = new Tombol(QStringLiteral("Ubah"), std::move(ubah), kartu, gt, QStringLiteral("edit"));
    tombol->setObjectName(QStringLiteral("formatKwt.ubah"));
    tombol->setEnabled(bolehUbah);
    if (sempit)
        luar->addWidget(tombol, 0, Qt::AlignLeft);
    else
        luar->addWidget(tombol, 0, Qt::AlignVCenter);
    return kartu;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DialogFormatKwt

std::optional<QString> DialogFormatKwt::salah(const QString &pola)
{
    // Returns the message to show, or nothing when the pattern passes. Outer spaces are ignored
    // here and cut off again in setelan(), so the text that is checked is the text that is stored.
    const QString p = pola.trimmed();
    const QString no = QStringLiteral("{NO}");
    // The comparison is case-sensitive: "{no}" does not count as the running number and ends here.
    if (!p.contains(no))
        return QStringLiteral("Pola wajib memuat {NO} (angka urut).");
    if (p.count(no) > 1)
        return QStringLiteral("{NO} hanya boleh sekali.");
    // The known tokens are taken out and a brace left behind counts as an error. "{NO}/{KODE}"
    // leaves "/" and passes; "{NO}/{HARI}" leaves "/{HARI}" and is refused, and so is a single
    // stray brace.
    QString sisa = p;
    for (const std::pair<QString, QString> &token : daftarToken())
        sisa.remove(token.first);
    if (sisa.contains(u'{') || sisa.contains(u'}'))
        return QStringLiteral("Ada token yang tidak dikenal (lihat daftar token).");
    return std::nullopt;
}

// One list feeds both the check in salah() and the chips of the dialog, so a token added here is
// accepted and offered together. Each entry must keep its braces, because the chip's object name
// is cut out between them. The number composition is separate and has to know a new token as well.
const QList<std::pair<QString, QString>> &DialogFormatKwt::daftarToken()
{
    static const QList<std::pair<QString, QString>> daftar = {
        {QStringLiteral("{NO}"), QStringLiteral("angka urut")},
        {QStringLiteral("{KODE}"), QStringLiteral("kode proyek")},
        {QStringLiteral("{BLN}"), QStringLiteral("bulan romawi")},
        {QStringLiteral("{BULAN}"), QStringLiteral("bulan 2 digit")},
        {QStringLiteral("{TH}"), QStringLiteral("tahun 2 digit")},
        {QStringLiteral("{TAHUN}"), QStringLiteral("tahun 4 digit")},
    };
    return daftar;
}

// The title reads `proyek` before it is moved away, since the base class is initialised first. The
// field texts read _proyek and _tersimpan, so those two members must stay declared ahead of them.
// Without a stored setting the dialog starts with the project's built-in pattern, an empty code
// and 5 digits.
DialogFormatKwt::DialogFormatKwt(Proyek proyek, std::optional<AturKwt> tersimpan, QPointer<DialogMotion> dialog,
                                 QWidget *parent)
    : KerangkaDialog(QStringLiteral("Format KWT · ") + judulKapital(proyek.nama), QString(), nullptr, std::move(dialog),
                     parent)
    , _proyek(std::move(proyek))
    , _tersimpan(std::move(tersimpan))
    , _teksPola(_tersimpan ? _tersimpan->pola : FormatKwt::polaBawaan(_proyek))
    , _teksKode(_tersimpan ? _tersimpan->kode : QString())
    , _digit(_tersimpan ? _tersimpan->digit : 5)
    , _saatBuka(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("dialogFormatKwt"));
    setLebarMaks(kLebar);
    // The button, chip and field callbacks capture this guarded pointer, not `this`, and do
    // nothing once the dialog is gone.
    QPointer<DialogFormatKwt> hidup(this);

    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi, 12);

    // Quick choices.
    v->addWidget(
        new TeksTema(QStringLiteral("Pilihan cepat"), GayaTeksTema::dengan(12.5, 600, &Tok::teksSekunder), isi));
    auto *cepat = wadah(isi);
    auto *tataCepat = new TataBungkus(cepat, 8);
    _chipStandar = new ChipPil(QStringLiteral("Standar KWT"), false, [hidup] {
        if (hidup)
            hidup->pilihPola(kPolaStandar);
    });
    _chipStandar->setObjectName(QStringLiteral("formatKwt.dialog.standar"));
    _chipBlangko = new ChipPil(QStringLiteral("Angka blangko"), false, [hidup] {
        if (hidup)
            hidup->pilihPola(kPolaBlangko);
    });
    _chipBlangko->setObjectName(QStringLiteral("formatKwt.dialog.blangko"));
    for (ChipPil *c : {_chipStandar, _chipBlangko}) {
        // A click must not move the keyboard focus: the user can go on typing in the pattern field
        // right after choosing.
        c->setFocusPolicy(Qt::NoFocus);
        tataCepat->addWidget(c);
    }
    v->addWidget(cepat);

    // The pattern.
    const KeadaanIsian ctx;
    IsianForm::Opsi opsiPola;
    opsiPola.label = QStringLiteral("Pola nomor");
    opsiPola.ikon = QStringLiteral("pin");
    opsiPola.validator = [](const QString &t) { return salah(t); };
    opsiPola.cekLangsung = true;
    // Typing takes the same path as the chips: _perbarui() reads the text anew and brings the
    // example and the save button in line.
    opsiPola.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_perbarui();
    };
    _fieldPola = new IsianForm(ctx, _teksPola, opsiPola, isi);
    _fieldPola->setObjectName(QStringLiteral("formatKwt.dialog.pola"));
    v->addWidget(_fieldPola);

    // The token chips.
    auto *token = wadah(isi);
    auto *tataToken = new TataBungkus(token, 6);
    GayaChipPil gc = GayaChipPil::grup();
    gc.tinggi = 30;
    for (const auto &[t, arti] : daftarToken()) {
        // A plain copy for the lambda to capture; before C++20 a structured binding cannot be
        // captured.
        const QString tok = t;
        auto *c = new ChipPil(
            tok, false,
            [hidup, tok] {
                if (hidup)
                    hidup->sisipToken(tok);
            },
            std::nullopt, {}, false, token, gc);
        // Cuts off the braces: "{KODE}" has 6 characters, so mid(1, 4) gives "KODE" for the object
        // name.
        c->setObjectName(QStringLiteral("formatKwt.dialog.token.") + tok.mid(1, tok.size() - 2));
        // Without this the click would take the focus from the pattern field, and a line edit
        // drops its selection when it loses focus that way. sisipToken() needs that selection to
        // know what to replace.
        c->setFocusPolicy(Qt::NoFocus);
        setTooltipPolos(c, arti);
        tataToken->addWidget(c);
        _chipToken.append(c);
    }
    v->addWidget(token);

    // The code and the digit count.
    const QString kodeBawaan = FormatKwt::kodeBawaan(_proyek);
    // An empty code is a valid choice. The note and the hint show the project's default code, or
    // say that there is none yet.
    IsianForm::Opsi opsiKode;
    opsiKode.label = QStringLiteral("Kode proyek {KODE}");
    opsiKode.ikon = QStringLiteral("badge");
    opsiKode.catatan =
        QStringLiteral("Kosong = ") + (kodeBawaan.isEmpty() ? QStringLiteral("(belum ada di Kavera)") : kodeBawaan);
    opsiKode.hint = kodeBawaan.isEmpty() ? QStringLiteral("mis. ABC") : kodeBawaan;
    opsiKode.onChanged = [hidup](const QString &) {
        if (hidup)
            hidup->_perbarui();
    };
    _fieldKode = new IsianForm(ctx, _teksKode, opsiKode, isi);
    _fieldKode->setObjectName(QStringLiteral("formatKwt.dialog.kode"));
    // The line edit is the validator's parent, so the two are deleted together.
    _fieldKode->lineEdit()->setValidator(new ValidatorKapital(_fieldKode->lineEdit()));

    auto *kolomDigit = wadah(isi);
    auto *vd = tumpuk(kolomDigit, 6);
    vd->addWidget(
        new TeksTema(QStringLiteral("Digit {NO}"), GayaTeksTema::dengan(12, 500, &Tok::teksRedup), kolomDigit));
    _pilihDigit = new KomboTema(kolomDigit);
    _pilihDigit->setObjectName(QStringLiteral("formatKwt.dialog.digit"));
    // Each entry carries its number as data, and lookups go by that value, not by position: 5
    // digits sits at index 2.
    for (int d = kDigitMin; d <= kDigitMaks; ++d)
        _pilihDigit->addItem(QString::number(d), d);
    _pilihDigit->setCurrentIndex(_pilihDigit->findData(_digit));
    // `activated` reports choices made by the user only. The setCurrentIndex() in pilihDigitKe()
    // therefore does not come back through this handler.
    connect(_pilihDigit, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            pilihDigitKe(_pilihDigit->itemData(i).toInt());
    });
    vd->addWidget(_pilihDigit);
    vd->addStretch(1);
    auto *baris = new BarisForm({_fieldKode, kolomDigit}, {2, 1}, isi);
    v->addWidget(baris);

    // The example.
    GayaKartu gk;
    gk.radius = 12;
    gk.warna = &Tok::isian;
    gk.bayangan = Bayangan::tanpa();
    auto *kotak = new Kartu(isi, gk);
    auto *vk = new QVBoxLayout(kotak);
    vk->setContentsMargins(14, 12, 14, 12);
    vk->setSpacing(4);
    vk->addWidget(new TeksTema(QStringLiteral("Contoh (tanggal hari ini)"),
                               GayaTeksTema::dengan(12, 500, &Tok::teksRedup), kotak));
    _teksContoh = new TeksTema({}, GayaTeksTema::dengan(15, 400, &Tok::teks, 0), kotak);
    _teksContoh->setObjectName(QStringLiteral("formatKwt.dialog.contoh"));
    vk->addWidget(_teksContoh);
    v->addWidget(kotak);
    setIsi(isi);

    // The actions.
    auto *kaki = wadah(nullptr);
    auto *h = new QHBoxLayout(kaki);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // There is something to reset only when a setting is stored; otherwise the button is not
    // created and _bawaan is not assigned here.
    if (_tersimpan) {
        GayaTombol gb = GayaTombol::teksSaja();
        gb.latar = &Tok::bahaya;
        _bawaan = new Tombol(
            QStringLiteral("Kembalikan bawaan"),
            [hidup] {
                // Reports a result whose setting is empty, which means "remove the stored format".
                // The result has to be handed over before tutup(), because buka() reads it once
                // the dialog has closed.
                if (!hidup || !hidup->dialog())
                    return;
                if (hidup->_selesai)
                    hidup->_selesai(HasilFormatKwt{std::nullopt});
                hidup->dialog()->tutup(QVariant(true));
            },
            kaki, gb, QStringLiteral("restart_alt"));
        _bawaan->setObjectName(QStringLiteral("formatKwt.dialog.bawaan"));
        h->addWidget(_bawaan);
    }
    h->addStretch(1);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            // Closes without reporting a result or passing an answer, so the caller gets nothing
            // and leaves the settings alone.
            if (hidup && hidup->dialog())
                hidup->dialog()->tutup();
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("formatKwt.dialog.batal"));
    h->addWidget(_batal);
    _simpan = new Tombol(
        QStringLiteral("Simpan"),
        [hidup] {
            // The button is already disabled for a bad pattern; the check here repeats the rule at
            // the moment of pressing, so a refused pattern cannot reach the result by another
            // route.
            if (!hidup || !hidup->dialog() || salah(hidup->pola()))
                return;
            if (hidup->_selesai)
                hidup->_selesai(HasilFormatKwt{hidup->setelan()});
            hidup->dialog()->tutup(QVariant(true));
        },
        kaki, GayaTombol::bawaan(), QStringLiteral("check"));
    _simpan->setObjectName(QStringLiteral("formatKwt.dialog.simpan"));
    h->addWidget(_simpan);
    setKaki(kaki);

    // The first check and refresh come last because _perbarui() writes to the chips, the example
    // and _simpan, which must all exist by then. A stored pattern that breaks the rules is marked
    // from the start.
    _fieldPola->validasi();
    _perbarui();
}

DialogFormatKwt::~DialogFormatKwt()
{
    // The inputs go with the dialog: nothing listens to them any more.
    _teksPola.lepas();
    _teksKode.lepas();
}

// Two kinds of "nothing" leave here and must not be mixed up. An empty return value means the
// dialog was closed without an answer; a result with an empty `setelan` means the user asked for
// the built-in format.
QCoro::Task<std::optional<HasilFormatKwt>> DialogFormatKwt::buka(QWidget *konteks, Proyek proyek,
                                                                 std::optional<AturKwt> tersimpan)
{
    // The result lives in shared storage, held by this coroutine and the dialog's callback, so it
    // can still be read after the dialog has been destroyed.
    auto hasil = std::make_shared<std::optional<HasilFormatKwt>>();
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new DialogFormatKwt(proyek, tersimpan, dp, &d);
        f->setSaatSelesai([hasil](HasilFormatKwt h) { *hasil = std::move(h); });
        // The dialog closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), true);
    const std::optional<QVariant> jawab = co_await std::move(t);
    if (!jawab)
        co_return std::nullopt;
    co_return *hasil;
}

QString DialogFormatKwt::pola() const
{
    return _teksPola.teks();
}

QString DialogFormatKwt::kode() const
{
    return _teksKode.teks();
}

// The form in which the input is stored: " abc " as the code becomes "ABC". The upper-casing here
// does not depend on the field's validator. The example in _perbarui() uses this too, so it shows
// what would be saved.
AturKwt DialogFormatKwt::setelan() const
{
    AturKwt a;
    a.pola = pola().trimmed();
    a.digit = _digit;
    a.kode = kode().trimmed().toUpper();
    return a;
}

QString DialogFormatKwt::contoh() const
{
    return _teksContoh->teks();
}

// Puts the token at the cursor or in place of the selection. With "KWT" selected in "{NO}/KWT",
// start 5 and length 3, inserting "{KODE}" gives "{NO}/{KODE}" and the cursor lands at 5 + 6 = 11,
// behind the token.
void DialogFormatKwt::sisipToken(const QString &token)
{
    QLineEdit *e = _fieldPola->lineEdit();
    QString teks = pola();
    // Cursor and selection are read before the text is replaced, since setting a new text changes
    // both. The clamps keep the positions inside the text that pola() returned.
    int awal = std::clamp(e->cursorPosition(), 0, int(teks.size()));
    int panjang = 0;
    if (e->hasSelectedText()) {
        // With a selection the cursor can stand at either end, so the insertion point is taken
        // from the selection's start.
        awal = std::clamp(e->selectionStart(), 0, int(teks.size()));
        panjang = std::min(int(e->selectedText().size()), int(teks.size()) - awal);
    }
    teks.replace(awal, panjang, token);
    _teksPola.setTeks(teks);
    e->setCursorPosition(awal + int(token.size()));
    // The error message and the dependent widgets are refreshed explicitly after a change made in
    // code, as in pilihPola().
    _fieldPola->validasi();
    _perbarui();
}

// Replaces the whole pattern, unlike sisipToken(), and puts the cursor at the end so that typing
// continues there.
void DialogFormatKwt::pilihPola(const QString &pola)
{
    _teksPola.setTeks(pola);
    _fieldPola->lineEdit()->setCursorPosition(int(pola.size()));
    _fieldPola->validasi();
    _perbarui();
}

// Accepts any number and pulls it into the offered range: 2 becomes 3 and 9 becomes 8. The combo
// box is set as well, so a call from code shows the same value as a choice by the user.
void DialogFormatKwt::pilihDigitKe(int digit)
{
    _digit = std::clamp(digit, kDigitMin, kDigitMaks);
    _pilihDigit->setCurrentIndex(_pilihDigit->findData(_digit));
    _perbarui();
}

// Derives everything that depends on the input and changes no input itself, so it can be called
// from the change handlers without starting them again. Each change of pattern, code or digits has
// to end here.
void DialogFormatKwt::_perbarui()
{
    const QString p = pola().trimmed();
    _chipStandar->setDipilih(p == kPolaStandar);
    _chipBlangko->setDipilih(p == kPolaBlangko);
    const bool sah = !salah(p);
    // A number is composed only from a pattern that passed the check; otherwise a dash stands in
    // its place. The date is the one from opening, so the example does not shift when midnight
    // passes while the dialog is open.
    if (sah)
        _teksContoh->setBagian(bagianContoh(FormatKwt::dari(_proyek, setelan()), _saatBuka.date()));
    else
        _teksContoh->setTeks(QStringLiteral("—"));
    _simpan->setEnabled(sah);
}

// ---------------------------------------------------------------------------------------------
// FormatKwtScreen

FormatKwtScreen::BukaDialog &FormatKwtScreen::pembukaDialog()
{
    // The function is created on the first call and returned by reference. Assigning to it
    // replaces the dialog for all screens, from the next ubah() on; a replacement has to give the
    // same kinds of answer as DialogFormatKwt::buka().
    static BukaDialog f = [](QWidget *k, Proyek p, std::optional<AturKwt> a) {
        return DialogFormatKwt::buka(k, std::move(p), std::move(a));
    };
    return f;
}

KontenShell *FormatKwtScreen::halaman(const UserSession &session)
{
    return new KontenShell(Hal::formatKwt, new FormatKwtScreen(session));
}

// Builds the fixed frame, a scroll area, once; _bangun() exchanges only what is inside it. The
// task of muat() is not awaited: it starts at once, shows the loading state and finishes later
// through the event loop.
FormatKwtScreen::FormatKwtScreen(UserSession session, QWidget *parent)
    : QWidget(parent)
    , _session(std::move(session))
{
    setObjectName(QStringLiteral("formatKwtScreen"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *tata = new QVBoxLayout(this);
    tata->setContentsMargins(0, 0, 0, 0);
    _gulir = new QScrollArea(this);
    _gulir->setFrameShape(QFrame::NoFrame);
    _gulir->setWidgetResizable(true);
    _gulir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _gulir->setVerticalScrollBar(new BilahGulir);
    _gulir->viewport()->setAutoFillBackground(false);
    tata->addWidget(_gulir);

    // The cards follow the active settings, also when they change elsewhere. The rebuild waits
    // for the event loop, so that it never runs inside a control's own handler.
    QPointer<FormatKwtScreen> hidup(this);
    _pantauPeran = PengaturanPeranStore::aktif.addNotifier([hidup] {
        if (hidup)
            QTimer::singleShot(0, hidup, [hidup] {
                // While loading or after a failure the change is not drawn here: muat() rebuilds
                // at its end and reads the settings then.
                if (hidup && !hidup->_memuat && !hidup->_galat)
                    hidup->_bangun();
            });
    });
    _sempit = Layar::sempit(this);
    _bangun();
    muat();
}

FormatKwtScreen::~FormatKwtScreen() = default;

// Can be called again while an earlier run is still waiting. Each run takes a number, and only the
// newest one may write its outcome to the screen.
QCoro::Task<void> FormatKwtScreen::muat()
{
    QPointer<FormatKwtScreen> hidup(this);
    const int nomor = ++_nomorMuat;
    _memuat = true;
    _galat.reset();
    _bangun();
    // A local copy, because the screen and its members can be destroyed during the waits below.
    const UserSession s = _session;
    // The three together: the projects, the job title and a fresh copy of the role settings.
    QCoro::Task<QList<Proyek>> akses = InfoAkun::akses(s);
    // Tasks start when they are called, so all three requests are already under way before the
    // first co_await. Awaiting them one after another therefore does not make them run in turn.
    QCoro::Task<QString> jabatan = InfoAkun::jabatan(s);
    QCoro::Task<void> peran = PengaturanPeranStore::muat(s);
    const QString judulJabatan = co_await std::move(jabatan);
    co_await std::move(peran);
    QList<Proyek> daftar;
    std::optional<QString> galat;
    try {
        // A failure of the project list becomes the page's error text; without that list there are
        // no cards to show.
        daftar = co_await std::move(akses);
    } catch (...) {
        galat = pesanGalat(std::current_exception());
    }
    // Must come before any member is touched. If run 1 is still waiting when "Coba lagi" starts
    // run 2, _nomorMuat is 2 and run 1 drops its data here.
    if (!hidup || nomor != _nomorMuat)
        co_return;
    // Sorted by name without regard to case or outer spaces. The sort is stable, so projects with
    // equal names keep the order in which they arrived.
    std::stable_sort(daftar.begin(), daftar.end(), [](const Proyek &a, const Proyek &b) {
        return QString::compare(a.nama.trimmed(), b.nama.trimmed(), Qt::CaseInsensitive) < 0;
    });
    _memuat = false;
    _galat = galat;
    _proyek = galat ? QList<Proyek>() : daftar;
    // The right to edit needs a successful load as well as a suitable job title.
    _bolehUbah = !galat && peran::bolehAturPeran(judulJabatan);
    // Counts runs that reached the screen; a run that was overtaken by a newer one is not counted.
    ++_selesai;
    _bangun();
}

// Takes the project by value, since a reload can replace _proyek while the dialog is open or the
// save is running.
QCoro::Task<void> FormatKwtScreen::ubah(Proyek proyek)
{
    if (!_bolehUbah)
        co_return;
    QPointer<FormatKwtScreen> hidup(this);
    const UserSession s = _session;
    const std::optional<AturKwt> lama = PengaturanPeranStore::aktif.value().kwtUntuk(proyek.id);
    QCoro::Task<std::optional<HasilFormatKwt>> tanya = pembukaDialog()(this, proyek, lama);
    const std::optional<HasilFormatKwt> hasil = co_await std::move(tanya);
    // Ends only on a dismissed dialog or a vanished screen. A result with an empty `setelan` goes
    // on, because it resets the project to the built-in format.
    if (!hasil || !hidup)
        co_return;

    // The change goes onto the newest settings. When they cannot be read, nothing is written:
    // a save over the cached copy or the built-in settings would undo the company's roles.
    QCoro::Task<void> segarkan = PengaturanPeranStore::muat(s);
    co_await std::move(segarkan);
    // The outcome starts as a failure and is overwritten only if a save is really attempted.
    // Settings that did not come from the server therefore end in this message.
    BookingResult r{false, QStringLiteral("Pengaturan terbaru tidak dapat dimuat dari server pengaturan, format "
                                          "nomor KWT tidak disimpan. Coba lagi.")};
    if (PengaturanPeranStore::aktifDariServer()) {
        // Based on the value that was just read again, not on the one from before the dialog, so
        // changes saved meanwhile by others are kept.
        const PengaturanPeran dokumen = PengaturanPeranStore::aktif.value().aturKwt(proyek.id, hasil->setelan);
        QCoro::Task<BookingResult> simpan = PengaturanPeranStore::simpan(s, dokumen);
        r = co_await std::move(simpan);
    }
    // The save has finished either way; only the display and the signal are left out when the
    // screen is gone.
    if (!hidup)
        co_return;
    _bangun();
    if (r.ok)
        snack::tampil(this,
                      QStringLiteral("Format nomor KWT ") + judulKapital(proyek.nama) + QStringLiteral(" tersimpan."));
    else
        snack::tampil(this, r.pesan, snack::Jenis::galat);
    // Sent after a successful and a failed save alike, with the outcome as its argument. A
    // cancelled dialog sends nothing.
    emit tersimpan(r.ok);
}

// Builds new content from the current members and swaps it in, showing exactly one of three
// states: loading, error or cards. Loading is tested first. Since the old widgets are deleted,
// pointers to them must not be kept across a call.
void FormatKwtScreen::_bangun()
{
    const int gulirLama = _gulir->verticalScrollBar()->value();
    const qreal lebar = width();
    _sempit = Layar::sempit(this);

    auto *isi = wadah(nullptr);
    auto *tata = new QVBoxLayout(isi);
    const int pad = qRound(Layar::padTepi(lebar));
    const QMargins bayang = bayanganKartu().jangkauan();
    // The side margins are reduced by the shadow room the cards carry themselves. With a page
    // margin of 24 and a shadow reach of 10 the layout gets 14, and the visible card edge still
    // stands at 24.
    tata->setContentsMargins(pad - bayang.left(), 28, pad - bayang.right(), 40);
    tata->setSpacing(0);

    if (_memuat) {
        auto *putar = new IndikatorPutar(44, 3, isi);
        putar->setObjectName(QStringLiteral("formatKwt.memuat"));
        tata->addStretch(1);
        tata->addWidget(putar, 0, Qt::AlignCenter);
        tata->addStretch(1);
    } else if (_galat) {
        tata->addStretch(1);
        auto *teks = new TeksTema(QStringLiteral("Gagal memuat: ") + *_galat,
                                  GayaTeksTema::dengan(14, 500, &Tok::bahaya, 0, Qt::AlignCenter), isi);
        teks->setObjectName(QStringLiteral("formatKwt.galat"));
        tata->addWidget(teks);
        QPointer<FormatKwtScreen> hidup(this);
        auto *coba = new Tombol(
            QStringLiteral("Coba lagi"),
            [hidup] {
                // muat() rebuilds the content right away, which would delete this button while its
                // own click handler is running. The zero timer lets the handler return first.
                if (hidup)
                    QTimer::singleShot(0, hidup, [hidup] {
                        if (hidup)
                            hidup->muat();
                    });
            },
            isi, GayaTombol::tonal(), QStringLiteral("refresh"));
        coba->setObjectName(QStringLiteral("formatKwt.cobaLagi"));
        tata->addWidget(coba, 0, Qt::AlignCenter);
        tata->addStretch(1);
    } else {
        auto *ket = new TeksTema(QStringLiteral("Pola nomor kwitansi tiap proyek. Kasir cukup mengetik angkanya (mis. "
                                                "3849) di form booking fee, pembayaran & titipan — nomor lengkap "
                                                "disusun dari pola ini."),
                                 GayaTeksTema::dengan(14, 400, &Tok::teksSekunder, 0));
        auto *judul = new JudulHalaman(QStringLiteral("Format Nomor KWT"), {}, ket);
        judul->setObjectName(QStringLiteral("formatKwt.judul"));
        tata->addWidget(new Muncul(rataKartu(judul), 0, isi, QStringLiteral("formatKwt.judul")));
        tata->addSpacing(14);
        // Running position passed to Muncul. The heading has 0, so the cards start at 1, or at 2
        // when the lock notice is shown.
        int indeks = 1;
        if (!_bolehUbah) {
            QWidget *kunci =
                kotakKunci(QStringLiteral("Hanya jabatan IT yang boleh mengubah format nomor KWT."), nullptr);
            kunci->setObjectName(QStringLiteral("formatKwt.kunci"));
            tata->addWidget(new Muncul(rataKartu(kunci), indeks++, isi, QStringLiteral("formatKwt.kunci")));
            tata->addSpacing(6);
        }
        // One copy of the settings and one date serve the whole pass, so all cards show the same
        // state.
        const PengaturanPeran atur = PengaturanPeranStore::aktif.value();
        const QDate hariIni = QDate::currentDate();
        QPointer<FormatKwtScreen> hidup(this);
        for (const Proyek &p : std::as_const(_proyek)) {
            // The project is captured by value, because the list it comes from is replaced by the
            // next load.
            std::function<void()> ubahIni = [hidup, p] {
                if (hidup)
                    hidup->ubah(p);
            };
            QWidget *k = kartuProyek(p, atur.kwtUntuk(p.id), _bolehUbah, _sempit, hariIni, std::move(ubahIni), nullptr);
            tata->addWidget(new Muncul(k, indeks++, isi, QStringLiteral("formatKwt.kartu.") + p.id));
        }
        if (!atur.oleh.isEmpty()) {
            auto *oleh = new TeksTema(QStringLiteral("Pengaturan terakhir disimpan oleh ") + atur.oleh,
                                      GayaTeksTema::dengan(12, 400, &Tok::teksRedup, 0));
            oleh->setObjectName(QStringLiteral("formatKwt.oleh"));
            tata->addSpacing(8);
            tata->addWidget(rataKartu(oleh));
        }
        tata->addStretch(1);
    }

    // setWidget deletes the old content at once: rebuilds never start inside its handlers.
    _gulir->setWidget(isi);
    // Kept for resizeEvent(), which adjusts the margins of the current content without rebuilding
    // it.
    _isi = isi;
    // Restores the position from before the swap, so a rebuild after a save does not jump to the
    // top. The scroll bar limits the value itself if the new content is shorter.
    _gulir->verticalScrollBar()->setValue(gulirLama);
}

// Only a change between narrow and wide needs a rebuild, because the cards are then laid out
// differently. For other sizes just the side margins follow the width, which spares new widgets on
// every step of a resize.
void FormatKwtScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (Layar::sempit(this) != _sempit) {
        _bangun();
    } else if (_isi) {
        const int pad = qRound(Layar::padTepi(width()));
        const QMargins bayang = bayanganKartu().jangkauan();
        // The top and bottom margins must match those in _bangun(); otherwise the content would
        // jump on the first resize.
        _isi->layout()->setContentsMargins(pad - bayang.left(), 28, pad - bayang.right(), 40);
    }
}

} // namespace lotwise
