/*
 * Runs the form fields made by teks, persen and uang against a real sale, through the widgets a
 * user types into. A case builds a Konteks, takes a FormCtx that points into it, creates a field
 * on one text of the sale and sends keystrokes to the inner editor. It then compares the editor
 * with the sale, since typing has to reach both. Changes of state, such as a status or the switch
 * that shows checks, reach the field through segarkan with a fresh context. The Konteks is
 * declared before its fields so that it is destroyed after them.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "models/penjualan.h"
#include "screens/penjualan/form_view.h"

using namespace lotwise;
using namespace lotwise::penjualan;

namespace {

// Called with the first argument alone this describes an optional one-line field without a
// handler. The arguments are positional, so a later one needs those before it spelled out, as in
// opsiTeks(false, false, 3).
OpsiTeks opsiTeks(bool angka, bool wajibIsi = false, int maxLines = 1,
                  std::function<void(const QString &)> onChanged = {})
{
    OpsiTeks o;
    o.angka = angka;
    o.wajibIsi = wajibIsi;
    o.maxLines = maxLines;
    o.onChanged = std::move(onChanged);
    return o;
}

OpsiUang wajibUang()
{
    OpsiUang o;
    o.wajibIsi = true;
    return o;
}

// One sale with a fixed date plus a count of the refreshes asked for. Contexts from ctx() hold the
// address of item and a callback on this object, so a Konteks must stay in place and outlive the
// fields built from it.
struct Konteks {
    PenjualanInput item{QDate(2026, 12, 1), QStringLiteral("d-1")};
    int segar = 0;
    FormCtx ctx()
    {
        FormCtx c;
        c.item = &item;
        // Copies of the context share this counter, because the callback captures the Konteks and
        // not a number.
        c.berubah = [this] { ++segar; };
        return c;
    }
};

} // namespace

class FormViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wajibCek_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("galat");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("blanks only") << QStringLiteral("  \t ") << true;
        // Blanks around a word are accepted; it takes a text of nothing but blanks, tabs included,
        // to count as empty.
        QTest::newRow("text") << QStringLiteral(" Budi ") << false;
    }
    void wajibCek()
    {
        QFETCH(QString, teks);
        QFETCH(bool, galat);
        const auto g = wajib(teks);
        QCOMPARE(g.has_value(), galat);
        // A failed QCOMPARE leaves the function, so g is known to hold a message when it is
        // dereferenced here.
        if (galat)
            QCOMPARE(*g, QStringLiteral("Wajib diisi"));
    }

    void saringKetikan_data()
    {
        QTest::addColumn<int>("jenis"); // 0 angka, 1 persen, 2 uang
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("digits field drops a letter") << 0 << QStringLiteral("12a3") << QStringLiteral("123");
        // The letter, the blank and the percent sign are dropped while both separators stay, so
        // "1a2,5 %." becomes "12,5.". The filter works by character and does not ask for a
        // well-formed number.
        QTest::newRow("percent keeps . and ,") << 1 << QStringLiteral("1a2,5 %.") << QStringLiteral("12,5.");
        QTest::newRow("money groups thousands") << 2 << QStringLiteral("1500000") << QStringLiteral("1.500.000");
    }
    void saringKetikan()
    {
        QFETCH(int, jenis);
        QFETCH(QString, ketik);
        QFETCH(QString, hasil);
        Konteks k;
        const FormCtx ctx = k.ctx();
        // The factories return a bare pointer to a field without a parent, so the test owns it.
        // Being declared after k, it is destroyed before the sale it is bound to.
        std::unique_ptr<IsianForm> f;
        if (jenis == 0)
            f.reset(teks(ctx, k.item.nik, QStringLiteral("NIK"), QStringLiteral("badge"), opsiTeks(true)));
        else if (jenis == 1)
            f.reset(persen(ctx, k.item.diskonPersen, QStringLiteral("Diskon"), [](const QString &) {}));
        else
            f.reset(uang(ctx, k.item.diskon, QStringLiteral("Diskon")));
        f->show();
        QTest::keyClicks(f->lineEdit(), ketik);
        QCOMPARE(f->lineEdit()->text(), hasil);
        // Picks the same text the field was built on, by reference. For money the sale is expected
        // to hold the grouped form "1.500.000", not the bare digits.
        TeksIsian &sumber = jenis == 0 ? k.item.nik : jenis == 1 ? k.item.diskonPersen : k.item.diskon;
        QCOMPARE(sumber.teks(), hasil);
    }

    // Text fields write into the sale without refreshing; money and percent fields refresh
    // after every keystroke, after their own handler.
    void segarkanSetelahKetik()
    {
        Konteks k;
        const FormCtx ctx = k.ctx();
        QStringList urutan;
        std::unique_ptr<IsianForm> nama(
            teks(ctx, k.item.nama, QStringLiteral("Nama"), QStringLiteral("person"),
                 opsiTeks(false, false, 1, [&](const QString &t) { urutan << "nama:" + t; })));
        QTest::keyClicks(nama->lineEdit(), QStringLiteral("Bu"));
        QCOMPARE(k.item.nama.teks(), QStringLiteral("Bu"));
        QCOMPARE(k.segar, 0);
        QCOMPARE(urutan, (QStringList{"nama:B", "nama:Bu"}));

        std::unique_ptr<IsianForm> p(persen(ctx, k.item.diskonPersen, QStringLiteral("Diskon"), [&](const QString &t) {
            // Records the refresh count as the handler sees it. Typing "5" must log "p:5/0" and
            // leave the count at 1, which proves that the handler ran before the refresh.
            urutan << QStringLiteral("p:%1/%2").arg(t).arg(k.segar);
        }));
        QTest::keyClicks(p->lineEdit(), QStringLiteral("5"));
        QCOMPARE(k.segar, 1);
        QCOMPARE(urutan.last(), QStringLiteral("p:5/0"));
    }

    // Text set by the sale (an amount worked out from a percent) shows in the field.
    void teksDariSale()
    {
        Konteks k;
        std::unique_ptr<IsianForm> f(uang(k.ctx(), k.item.diskon, QStringLiteral("Diskon")));
        // The text travels from the sale to the field here, with no segarkan in between. The
        // refresh count stays at 0 because nothing was typed.
        k.item.diskon.setTeks(QStringLiteral("250.000"));
        QCOMPARE(f->lineEdit()->text(), QStringLiteral("250.000"));
        QCOMPARE(k.segar, 0);
    }

    void terkunciSaatMengirim()
    {
        Konteks k;
        k.item.nama.setTeks(QStringLiteral("Budi"));
        std::unique_ptr<IsianForm> f(teks(k.ctx(), k.item.nama, QStringLiteral("Nama"), QStringLiteral("person")));
        QVERIFY(!f->terkunci());
        // Status is a plain member, so the test calls segarkan after each change. Sending and
        // success lock the field, while failed opens it again so that the sale can be corrected.
        k.item.status = KirimStatus::sending;
        f->segarkan(k.ctx());
        QVERIFY(f->terkunci());
        QVERIFY(f->lineEdit()->isReadOnly());
        QCOMPARE(f->lineEdit()->text(), QStringLiteral("Budi"));
        k.item.status = KirimStatus::failed;
        f->segarkan(k.ctx());
        QVERIFY(!f->lineEdit()->isReadOnly());
        k.item.status = KirimStatus::success;
        f->segarkan(k.ctx());
        QVERIFY(f->lineEdit()->isReadOnly());
    }

    // A required text shows its check only once the form shows its checks; a money field
    // marked required carries the mark only.
    void wajibDitampilkan()
    {
        Konteks k;
        k.item.nama.setTeks(QStringLiteral("   "));
        FormCtx ctx = k.ctx();
        std::unique_ptr<IsianForm> nama(
            teks(ctx, k.item.nama, QStringLiteral("Nama"), QStringLiteral("person"), opsiTeks(false, true)));
        std::unique_ptr<IsianForm> harga(uang(ctx, k.item.hargaStandar, QStringLiteral("Harga"), wajibUang()));
        // The name is already blank at this point, yet no error shows until tampilMasalah is set
        // and the field is refreshed.
        QVERIFY(!nama->galat());
        ctx.tampilMasalah = true;
        nama->segarkan(ctx);
        harga->segarkan(ctx);
        QCOMPARE(nama->galat().value_or(QString()), QStringLiteral("Wajib diisi"));
        QVERIFY(!harga->galat());
        // One letter satisfies the check, and the error goes with the keystroke itself, without
        // another segarkan.
        QTest::keyClicks(nama->lineEdit(), QStringLiteral("B"));
        QVERIFY(!nama->galat());
    }

    // A money field takes at most 15 digits: a 16th keystroke or a longer paste is refused and
    // says so under the field until the next edit goes in. Leading zeros do not count.
    void uangPalingBanyak15Digit_data()
    {
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("hasil");
        QTest::addColumn<bool>("ditolak");
        QTest::newRow("15 digit") << QStringLiteral("999999999999999") << QStringLiteral("999.999.999.999.999")
                                  << false;
        // Seventeen nines are typed one by one: the first 15 stay and the last two are refused.
        QTest::newRow("17 digit") << QStringLiteral("99999999999999999") << QStringLiteral("999.999.999.999.999")
                                  << true;
        // Eighteen keystrokes, of which three are leading zeros, leave exactly 15 digits and
        // therefore no message.
        QTest::newRow("nol di depan") << QStringLiteral("000123456789012345") << QStringLiteral("123.456.789.012.345")
                                      << false;
    }
    void uangPalingBanyak15Digit()
    {
        QFETCH(QString, ketik);
        QFETCH(QString, hasil);
        QFETCH(bool, ditolak);
        Konteks k;
        std::unique_ptr<IsianForm> f(uang(k.ctx(), k.item.uangMuka, QStringLiteral("Nilai Uang Muka")));
        f->show();
        QTest::keyClicks(f->lineEdit(), ketik);
        QCOMPARE(f->lineEdit()->text(), hasil);
        QCOMPARE(k.item.uangMuka.teks(), hasil);
        // A missing error is read as an empty text, so one comparison covers both the accepted and
        // the refused rows.
        QCOMPARE(f->galat().value_or(QString()),
                 ditolak ? QStringLiteral("Nominal paling banyak 15 digit") : QString());

        // A paste of more digits is refused as a whole.
        f->lineEdit()->clear();
        // Widget and sale are both emptied so that the insert below starts from no digits,
        // whatever the typed part left behind.
        k.item.uangMuka.kosongkan();
        // insert() delivers 16 digits in one edit, as a paste does. The field must stay empty and
        // not keep the first 15.
        f->lineEdit()->insert(QStringLiteral("1234567890123456"));
        QCOMPARE(f->lineEdit()->text(), QString());
        QCOMPARE(f->galat().value_or(QString()), QStringLiteral("Nominal paling banyak 15 digit"));
        QTest::keyClicks(f->lineEdit(), QStringLiteral("5"));
        QCOMPARE(f->lineEdit()->text(), QStringLiteral("5"));
        QVERIFY(!f->galat());
    }

    // In a layout a field takes its box's height, and more when its note wraps.
    void tinggiDalamTata()
    {
        Konteks k;
        QWidget wadah;
        auto *v = new QVBoxLayout(&wadah);
        IsianForm *a = teks(k.ctx(), k.item.nama, QStringLiteral("Nama"), QStringLiteral("person"));
        OpsiUang o;
        o.catatan =
            QStringLiteral("Catatan yang panjang sekali sehingga harus dibungkus menjadi dua baris di kolom sempit");
        IsianForm *b = uang(k.ctx(), k.item.diskon, QStringLiteral("Diskon"), o);
        // Adding the fields to the layout makes wadah their parent, so they need no owner of their
        // own.
        v->addWidget(a);
        v->addWidget(b);
        // The stretch takes the spare height of the 600 pixel column; without it the layout could
        // share that height among the fields.
        v->addStretch(1);
        wadah.resize(220, 600);
        wadah.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wadah));
        QCOMPARE(a->height(), 56);
        // The plain field is 56 high. More than 30 on top of that shows that the wrapped note was
        // given room of its own.
        QVERIFY2(b->height() > 56 + 30, qPrintable(QString::number(b->height())));
    }

    void banyakBaris()
    {
        Konteks k;
        std::unique_ptr<IsianForm> f(
            teks(k.ctx(), k.item.alamat, QStringLiteral("Alamat"), QStringLiteral("home"), opsiTeks(false, false, 3)));
        // With maxLines 3 the field is built on a multi-line editor and lineEdit() is null, so
        // code that handles fields in general has to check which editor it has.
        QVERIFY(!f->lineEdit());
        QVERIFY(f->textEdit());
        f->textEdit()->setFocus();
        QTest::keyClicks(f->textEdit(), QStringLiteral("Jl. Mawar"));
        QCOMPARE(k.item.alamat.teks(), QStringLiteral("Jl. Mawar"));
    }
};

QTEST_MAIN(FormViewTest)
#include "form_view_test.moc"
