// Page 1 of the order letter: the order form.

#include <QHash>

#include <algorithm>

#include "services/spr.h"
#include "services/spr_cetak.h"

namespace lotwise::spr {

namespace {

// Line width in points of the inner rules and of the category box; the outer frame is drawn at
// 0.9.
constexpr qreal garisTipis = 0.6;
// Inset of the text from the column edges. Each blok function adds padY above and below its
// content and counts both in the height it returns, so kolomKiri can stack blocks by adding
// heights, with no gaps of its own.
constexpr qreal padX = 8, padY = 6;

// The account that buyers of a project pay into, by project code.
const QHash<QString, QString> &rekeningProyek()
{
    // Looked up with DataSpr::kodeProyek. A code that is not listed yields an empty text, for
    // which the standard template has a general sentence. The KWL entry has to stay: the KWL
    // sentence inserts the account without testing for an empty one.
    static const QHash<QString, QString> tabel{
        {QStringLiteral("KWL"),
         QStringLiteral("Bank Mandiri KCP Sidoarjo Gateway, No. Rek. 142-00-2250-8817 a.n. PT Kencana Wisma Lestari")},
        {QStringLiteral("GAR"),
         QStringLiteral("Bank BCA KCP Taman Sidoarjo, No. Rek. 468-155-7720 a.n. PT Kencana Raya Sejahtera")},
    };
    return tabel;
}

// The wording that differs between the two templates.
struct Kata {
    // kata() fills these by position and they all have the same type, so a field moved or inserted
    // here without the same change in both initialisers still compiles and prints texts in the
    // wrong places.
    QString pembuka, labelAlamat, labelTelepon, rumah, kantor, hp, pengantar, materai, judulSyarat;
};

// Hands out a reference to a function-local static, so the texts are built once and callers may
// keep the reference while they draw.
const Kata &kata(TemplateSpr t)
{
    static const Kata standar{
        QStringLiteral("Yang bertandatangan di bawah ini :"),
        QStringLiteral("Alamat KTP"),
        QStringLiteral("Nomor Telepon"),
        QStringLiteral("Rumah"),
        QStringLiteral("Kantor"),
        QStringLiteral("HP"),
        QStringLiteral("Dengan ini memesan untuk membeli sebidang tanah dengan rumah diatasnya di "
                       "Perumahan "),
        QStringLiteral("Materai"),
        QStringLiteral("V.A  Syarat dan Kondisi :")};
    static const Kata kwl{QStringLiteral("Yang bertanda tangan dibawah ini :"),
                          QStringLiteral("Alamat"),
                          QStringLiteral("Nomor Tlp"),
                          QStringLiteral("Rmh"),
                          QStringLiteral("Ktr"),
                          QStringLiteral("Hp"),
                          QStringLiteral("Dengan ini memesan untuk membeli sebidang tanah diatasnya di perumahan "),
                          QStringLiteral("Material"),
                          QStringLiteral("IV.  Syarat dan Kondisi :")};
    return t == TemplateSpr::kwl ? kwl : standar;
}

// The eight clause texts of a template, "**" around the bold terms.
const QStringList &syaratStandar()
{
    // The first seven entries print as clauses 1 to 7 and the last one as clause 9, because clause
    // 8 is the payment clause built by subPembayaran; that is the "butir 8" the last entry refers
    // to. The texts also cite clauses 2 and 3 by number, so moving an entry means checking these
    // references. Adjacent literals are joined without a blank, so each piece must carry its own
    // trailing space.
    static const QStringList s{
        QStringLiteral(
            "Pemesan wajib melunasi **Uang Tanda Jadi (UTJ)** dan **Uang Muka (UM)** sesuai poin I surat ini paling "
            "lambat 3 (tiga) bulan untuk rumah Non LOT, 2 (dua) bulan untuk rumah Makro dan 1 (satu) bulan untuk rumah "
            "100% sejak surat ini ditandatangani. Apabila angsuran pertama Uang Muka tidak dibayar dalam 15 (lima "
            "belas) hari kalender, Pemesan dianggap membatalkan secara sepihak dan Uang Tanda Jadi dinyatakan hangus."),
        QStringLiteral(
            "Pemesan wajib menyerahkan berkas persyaratan pembelian secara lengkap paling lambat 15 (lima belas) hari "
            "kalender setelah pembayaran **UTJ**; bila tidak, Pemesan dianggap membatalkan pembelian secara sepihak."),
        QStringLiteral(
            "Apabila Pemesan tidak membayar **UM** sesuai tanggal pada **JADWAL TERMIN PEMBAYARAN (Poin II SPKP)** "
            "atau "
            "tidak menyerahkan berkas KPR sesuai butir 2 sehingga pembelian dibatalkan, seluruh UTJ dan UM yang telah "
            "dibayarkan dinyatakan hangus."),
        QStringLiteral(
            "Keterlambatan pembayaran angsuran **UM** dikenakan denda 3% per bulan (1‰ per hari). Apabila "
            "keterlambatan "
            "berlangsung 2 (dua) bulan berturut-turut terhitung sejak angsuran kedua, Pemesan dianggap membatalkan "
            "pembelian (sesuai butir 3)."),
        QStringLiteral("Pindah kavling atau ganti nama Pemesan setelah **UTJ** dibayar dikenakan biaya sebesar "
                       "Rp. 1.000.000,- per unit."),
        QStringLiteral(
            "Apabila KPR ditolak oleh bank (unit subsidi maupun komersil), **UM** dikembalikan seluruhnya dikurangi "
            "**UTJ** yang dinyatakan hangus. Pemesan dengan cara bayar **CASH BERTAHAP/ KERAS** yang membatalkan "
            "secara "
            "sepihak dikenakan potongan 10% dari seluruh pembayaran yang telah diterima."),
        QStringLiteral(
            "Selisih luas tanah sampai dengan 3% antara surat ini dan hasil pengukuran resmi atau sertifikat diterima "
            "kedua belah pihak tanpa tuntutan apa pun; yang berlaku adalah luas pada sertifikat."),
        QStringLiteral("Pengembang tidak bertanggung jawab atas pembayaran yang dilakukan di luar ketentuan butir 8."),
    };
    return s;
}

// Same positions as syaratStandar, but without bold marks: kolomKanan passes these texts on
// unparsed, so a "**" added here would not turn into bold type. The tick boxes are tied to the
// index of an entry, not to its wording.
const QStringList &syaratKwl()
{
    static const QStringList s{
        QStringLiteral(
            "Pemesan wajib melunasi Uang Tanda Jadi dan Uang Muka sesuai poin I surat ini paling lambat 15 (lima "
            "belas) "
            "hari kalender sejak surat ini ditandatangani. Apabila angsuran pertama Uang Muka tidak dibayar dalam 15 "
            "(lima belas) hari kalender, Pemesan dianggap membatalkan dan Uang Tanda Jadi dinyatakan hangus."),
        QStringLiteral("Pemesan wajib menyerahkan berkas persyaratan pembelian secara lengkap paling lambat 15 (lima "
                       "belas) hari kalender setelah pembayaran Uang Tanda Jadi; bila tidak, Pemesan dianggap "
                       "membatalkan pembelian."),
        QStringLiteral(
            "Apabila Pemesan tidak membayar Uang Muka sesuai tanggal pada jadwal (poin II) atau tidak menyerahkan "
            "berkas "
            "KPR sesuai butir 2 sehingga pembelian dibatalkan, Uang Tanda Jadi dinyatakan hangus dan Uang Muka yang "
            "telah dibayarkan dikembalikan dikurangi biaya administrasi sebesar Rp. 2.000.000,-."),
        QStringLiteral(
            "Keterlambatan pembayaran angsuran Uang Muka dikenakan denda 3% per bulan (1‰ per hari). Apabila "
            "keterlambatan berlangsung 2 (dua) bulan berturut-turut terhitung sejak angsuran kedua, Pemesan dianggap "
            "membatalkan pembelian."),
        QStringLiteral("Pindah kavling atau ganti nama setelah Uang Tanda Jadi dibayar dikenakan biaya sebesar "
                       "Rp. 1.000.000,- per unit."),
        QStringLiteral(
            "Apabila KPR ditolak oleh bank (unit subsidi maupun komersil), Uang Muka dikembalikan seluruhnya "
            "dikurangi Uang Tanda Jadi yang dinyatakan hangus."),
        QStringLiteral(
            "Selisih luas tanah sampai dengan 3% antara surat ini dan hasil pengukuran resmi atau sertifikat diterima "
            "kedua belah pihak tanpa tuntutan apa pun; yang berlaku adalah luas pada sertifikat."),
        QStringLiteral("Pengembang tidak bertanggung jawab atas pembayaran yang dilakukan di luar ketentuan butir 8."),
    };
    return s;
}

// Both lists must keep eight entries, as kolomKanan reads indexes 0 to 7 with at(), which does not
// allow an index past the end.
const QStringList &syarat(TemplateSpr t)
{
    return t == TemplateSpr::kwl ? syaratKwl() : syaratStandar();
}

// The sub-items a, b and c of clause 8. butir parses them with Paragraf::dari in both templates,
// so bold marks work here for the KWL letter too.
QStringList subPembayaran(const DataSpr &d)
{
    const QString rekening = rekeningProyek().value(d.kodeProyek());
    QString a;
    // The template is tested before the account: it is kwl exactly when the project code is KWL,
    // so the lookup above has found its entry by then. Of the other projects, those with an
    // account get it in bold and the rest get the general sentence.
    if (d.templat() == TemplateSpr::kwl)
        a = QStringLiteral("Semua pembayaran dilakukan di kasir atau melalui transfer ke rekening ") + rekening +
            QStringLiteral(".");
    else if (!rekening.isEmpty())
        a = QStringLiteral("Semua pembayaran hanya melalui transfer ke rekening **") + rekening + QStringLiteral("**.");
    else
        a = QStringLiteral("Semua pembayaran hanya melalui transfer ke rekening resmi pengembang.");
    return {a,
            QStringLiteral("Pembayaran dianggap sah apabila Pemesan telah menerima kuitansi resmi yang divalidasi "
                           "(dicap) oleh kasir pengembang."),
            QStringLiteral("Kuitansi resmi diperoleh di kasir perusahaan dengan menukarkan bukti transfer atau bukti "
                           "setoran bank.")};
}

const QString &penutupKwl()
{
    static const QString s = QStringLiteral(
        "Demikian Surat Pesanan dan Konfirmasi Pembelian ini dibuat dan disetujui oleh Pemesan selaku pihak yang "
        "memesan, untuk dipergunakan sebagaimana mestinya.");
    return s;
}

const QString &catatanBiaya()
{
    static const QString s = QStringLiteral(
        "Biaya administrasi meliputi biaya KPR, Akta Jual Beli (AJB), Izin Mendirikan Bangunan (IMB), Pajak Bumi dan "
        "Bangunan (PBB), pemecahan sertifikat, balik nama, BPHTB serta biaya resmi lain yang ditetapkan pemerintah.");
    return s;
}

// Label, ":  " and the value that fills the rest and wraps; 2.5 pt below.
qreal barisData(Kanvas &k, qreal x, qreal y, qreal w, const QString &label, const QString &nilai, qreal lebarLabel = 66)
{
    const QFont f = k.font(8);
    const QString titik = QStringLiteral(":  ");
    // Measured rather than fixed, so the value starts right behind the colon, and its wrapped
    // lines stay under its own first line instead of running back under the label.
    const qreal wTitik = k.lebar(f, titik);
    const qreal h = k.tinggi(f);
    k.teks(QRectF(x, y, lebarLabel, h), label, f, Qt::AlignLeft | Qt::AlignTop);
    k.teks(QRectF(x + lebarLabel, y, wTitik, h), titik, f, Qt::AlignLeft | Qt::AlignTop);
    // Builds the paragraph directly instead of with Paragraf::dari, so a "**" in a buyer's data is
    // not taken as a bold mark.
    const qreal hNilai = k.paragraf(x + lebarLabel + wTitik, y, w - lebarLabel - wTitik, Paragraf{nilai, {}}, f);
    // The larger height counts: a long address pushes the next row down, and an empty value still
    // takes the line of its label.
    return std::max(h, hNilai) + 2.5;
}

// Draws the buyer's data from the top down and returns the height used, which depends on how often
// the name and addresses wrap. Every row is therefore placed from the running y, not at a fixed
// position.
qreal blokPembeli(Kanvas &k, const DataSpr &d, qreal x0, qreal y0, qreal w0)
{
    const Kata &kt = kata(d.templat());
    const qreal x = x0 + padX, w = w0 - 2 * padX;
    qreal y = y0 + padY;
    const QFont f = k.font(8);
    y += k.paragraf(x, y, w, Paragraf{kt.pembuka, {}}, f) + 4;
    y += barisData(k, x, y, w, QStringLiteral("Nama"), d.s("cus_nm"));
    y += barisData(k, x, y, w, QStringLiteral("No. KTP"), d.s("cus_identitas"));
    y += barisData(k, x, y, w, kt.labelAlamat, d.s("cus_alm"));
    y += 4;
    y += barisData(k, x, y, w, QStringLiteral("Nama Kantor"), d.s("cus_usaha"));
    // No value is passed, so the row shows just its label and colon; the office telephone below is
    // handled the same way.
    y += barisData(k, x, y, w, QStringLiteral("Alamat Kantor"), QString());
    y += 4;
    const QString titik = QStringLiteral(":  ");
    const qreal wTitik = k.lebar(f, titik), h = k.tinggi(f);
    // y is not advanced after this label and its colon, so the first sub-row stands on the same
    // line. The 66 repeats the default label width of barisData and keeps this colon under those
    // of the rows above.
    k.teks(QRectF(x, y, 66, h), kt.labelTelepon, f, Qt::AlignLeft | Qt::AlignTop);
    k.teks(QRectF(x + 66, y, wTitik, h), titik, f, Qt::AlignLeft | Qt::AlignTop);
    // The three telephone rows form a narrower table behind the colon, with labels 34 pt wide;
    // what the label and colon take is subtracted from the width so that the right edge stays the
    // same.
    const qreal xSub = x + 66 + wTitik, wSub = w - 66 - wTitik;
    y += barisData(k, xSub, y, wSub, kt.rumah, d.s("cus_telp"), 34);
    y += barisData(k, xSub, y, wSub, kt.kantor, QString(), 34);
    y += barisData(k, xSub, y, wSub, kt.hp, d.s("cus_hp"), 34);
    return y + padY - y0;
}

qreal blokPesanan(Kanvas &k, const DataSpr &d, qreal x0, qreal y0, qreal w0)
{
    // The KWL letter prints the project name in label casing, the standard one in capitals: "GRIYA
    // asri" gives "Griya Asri" or "GRIYA ASRI". The bold marks are put around it afterwards, so
    // the casing does not touch them.
    const QString nama = d.templat() == TemplateSpr::kwl ? judul(d.s("prj_nm")) : d.s("prj_nm").toUpper();
    const Paragraf p = Paragraf::dari(kata(d.templat()).pengantar + QStringLiteral("**") + nama +
                                      QStringLiteral("** dengan syarat dan ketentuan :"));
    return padY + k.paragraf(x0 + padX, y0 + padY, w0 - 2 * padX, p, k.font(8)) + padY;
}

// One price row: label, ":  Rp.", the amount at the right, 30 pt free; 2 pt below.
qreal barisHarga(Kanvas &k, qreal x, qreal y, qreal w, const QString &label, double jumlah, bool menjorok, bool kuat)
{
    const QFont f = k.font(8), fk = k.font(8, kuat);
    const qreal h = k.tinggi(f);
    // Indent and label width add up to 106 either way, so the "Rp." column is the same for
    // indented and plain rows. Change both numbers of a pair together.
    const qreal indent = menjorok ? 10 : 0, wLabel = menjorok ? 96 : 106;
    const QString rp = QStringLiteral(":  Rp.");
    // The currency mark keeps the regular font in emphasised rows too, so its width, and with it
    // the start of the amounts, is equal in all rows.
    const qreal wRp = k.lebar(f, rp);
    k.teks(QRectF(x + indent, y, wLabel, h), label, fk, Qt::AlignLeft | Qt::AlignVCenter);
    k.teks(QRectF(x + indent + wLabel, y, wRp, h), rp, f, Qt::AlignLeft | Qt::AlignVCenter);
    const qreal xAngka = x + indent + wLabel + wRp;
    // The box ends 30 pt before the right edge. In the left column w is about 242, so amounts end
    // about 212 pt from x, which leaves some 106 pt behind the label for the mark and the amount
    // together.
    k.teks(QRectF(xAngka, y, x + w - 30 - xAngka, h), angkaSpr(jumlah), fk, Qt::AlignRight | Qt::AlignVCenter);
    return h + 2;
}

qreal blokUnit(Kanvas &k, const DataSpr &d, qreal x0, qreal y0, qreal w0)
{
    const qreal x = x0 + padX, w = w0 - 2 * padX;
    qreal y = y0 + padY;
    const QFont tebal = k.font(8, true);
    const QString unit = QStringLiteral("I.  Blok/No : ") + d.s("sprop_blok") + QStringLiteral("      Type : ") +
                         d.tipe() + QStringLiteral("      LT/LB : ") + d.s("sprop_luas_t") + QStringLiteral(" / ") +
                         d.s("sprop_luas_b");
    const qreal h = k.tinggi(tebal);
    // Block, type and areas share one line that does not wrap; a long type makes the line smaller
    // instead of running into the right column.
    k.teksMuat(QRectF(x, y, w, h), unit, tebal);
    y += h + 8;
    const QString sub = d.s("subkategori_nama");
    // Without a category neither the box nor its gap takes any room, and everything below moves
    // up, which leaves more space for the schedule.
    if (!sub.isEmpty()) {
        // Starts 136 pt in and ends 30 pt before the edge like the amounts, which gives about 76
        // pt in the left column; the minimum of 20 keeps the width positive if the column were
        // made much narrower.
        const QRectF kotak(x + 136, y, std::max<qreal>(w - 136 - 30, 20), h + 4);
        k.bingkai(kotak, garisTipis);
        k.teks(kotak, sub, tebal, Qt::AlignCenter);
        y += kotak.height() + 5;
    }
    const bool kwl = d.templat() == TemplateSpr::kwl;
    // The first three rows add up to the fourth, and the fourth less KPR gives the sixth. The
    // indented rows after them are read from the schedule and from disc_um and are not computed
    // from the total above them.
    y += barisHarga(k, x, y, w, QStringLiteral("Harga JUAL/AJB"), d.hargaJual(), false, false);
    y += barisHarga(k, x, y, w, QStringLiteral("PPN"), d.ppn(), false, false);
    y += barisHarga(k, x, y, w, QStringLiteral("Biaya Administrasi"), d.biayaAdmin(), false, false);
    y += barisHarga(k, x, y, w, QStringLiteral("Harga Jual All in"), d.hargaAllIn(), false, true);
    y += barisHarga(k, x, y, w, QStringLiteral("KPR"), d.kpr(), false, false);
    y += barisHarga(k, x, y, w, QStringLiteral("Total Uang Muka"), d.totalUm(), false, true);
    y += barisHarga(k, x, y, w, QStringLiteral("SBUM"), d.sbum(), true, false);
    // The same two figures in a different order and with different labels; the KWL letter also
    // sets the buyer's own down payment in bold.
    if (kwl) {
        y += barisHarga(k, x, y, w, QStringLiteral("UM Sendiri"), d.umSendiri(), true, true);
        y += barisHarga(k, x, y, w, QStringLiteral("Diskon UM"), d.diskonUm(), true, false);
    } else {
        y += barisHarga(k, x, y, w, QStringLiteral("Diskon Uang Muka"), d.diskonUm(), true, false);
        y += barisHarga(k, x, y, w, QStringLiteral("Uang Muka Sendiri"), d.umSendiri(), true, false);
    }
    return y + padY - y0;
}

// kolomKiri calls this twice, first to measure at y0 = 0 and then to draw, so the height must not
// depend on y0 and everything must be drawn through the Kanvas, which stays silent while
// measuring.
qreal blokBiaya(Kanvas &k, const DataSpr &d, qreal x0, qreal y0, qreal w0)
{
    const qreal x = x0 + padX, w = w0 - 2 * padX;
    qreal y = y0 + padY;
    const QFont judulF = k.font(8.5, true), f = k.font(8), tebal = k.font(8, true);
    const qreal hJudul = k.tinggi(judulF), h = k.tinggi(f);
    k.teks(QRectF(x, y, w, hJudul), QStringLiteral("III.  Harga Belum Termasuk Biaya :"), judulF,
           Qt::AlignLeft | Qt::AlignVCenter);
    y += hJudul + 3;
    const QString strip = QStringLiteral("-  "), rp = QStringLiteral(":  Rp");
    const qreal wStrip = k.lebar(f, strip), wRp = k.lebar(f, rp);
    // The amounts are fixed texts, not booking values: two rows show the currency mark without an
    // amount, and the excess land shows "0,00".
    const QList<QPair<QString, QString>> baris{
        {kata(d.templat()).materai, QString()},
        {QStringLiteral("Saldo mengendap (persyaratan Bank)"), QString()},
        {QStringLiteral("Harga Kelebihan Tanah (jika ada)"), QStringLiteral("0,00")},
    };
    for (const auto &[label, nilai] : baris) {
        k.teks(QRectF(x, y, wStrip, h), strip, f, Qt::AlignLeft | Qt::AlignVCenter);
        k.teks(QRectF(x + wStrip, y, 168, h), label, f, Qt::AlignLeft | Qt::AlignVCenter);
        const qreal xRp = x + wStrip + 168;
        k.teks(QRectF(xRp, y, wRp, h), rp, f, Qt::AlignLeft | Qt::AlignVCenter);
        // Leaves 30 pt free at the right as barisHarga does, so these amounts end on the same
        // vertical line as the prices above.
        k.teks(QRectF(xRp + wRp, y, x + w - 30 - xRp - wRp, h), nilai, f, Qt::AlignRight | Qt::AlignVCenter);
        y += h;
    }
    y += 5;
    k.teks(QRectF(x, y, w, h), QStringLiteral("Note :"), tebal, Qt::AlignLeft | Qt::AlignVCenter);
    y += h;
    y += k.paragraf(x, y, w, Paragraf{catatanBiaya(), {}}, f, Qt::AlignJustify);
    return y + padY - y0;
}

// A numbered clause: "n." in a 12 pt box, the text justified; 3.5 pt below.
qreal butir(Kanvas &k, qreal x, qreal y, qreal w, int nomor, const Paragraf &isi, bool kotak,
            const QStringList &sub = {})
{
    // The clause font is smaller than the 8 pt of the rest of the page; together with spasi it
    // determines how far down the column the clauses reach.
    const QFont f = k.font(7.2);
    constexpr qreal spasi = 0.6;
    k.teks(QRectF(x, y, 12, k.tinggi(f)), QString::number(nomor) + u'.', f, Qt::AlignLeft | Qt::AlignTop);
    // The text starts 12 pt in, so wrapped lines hang clear of the number. The tick box belongs to
    // this main text; sub-items do not get one.
    qreal h = k.paragraf(x + 12, y, w - 12, isi, f, Qt::AlignJustify, spasi, kotak);
    // Letters for three sub-items, the number subPembayaran returns. value() gives an empty letter
    // for a fourth, so a longer list needs more letters here.
    const QStringList huruf{QStringLiteral("a."), QStringLiteral("b."), QStringLiteral("c.")};
    for (qsizetype i = 0; i < sub.size(); ++i) {
        h += 2;
        // h is the height used so far, so each sub-item goes under the previous one however often
        // that wrapped. Letter box and text offset belong together: 12 + 11 = 23.
        k.teks(QRectF(x + 12, y + h, 11, k.tinggi(f)), huruf.value(i), f, Qt::AlignLeft | Qt::AlignTop);
        h += k.paragraf(x + 23, y + h, w - 23, Paragraf::dari(sub.at(i)), f, Qt::AlignJustify, spasi);
    }
    return h + 3.5;
}

// Two independent flows: the clauses run from the top of the column downwards, while the signature
// is placed from the foot upwards and does not move with the length of the clauses.
void kolomKanan(Kanvas &k, const DataSpr &d, const QRectF &kolom)
{
    const TemplateSpr t = d.templat();
    const bool kwl = t == TemplateSpr::kwl;
    const qreal x = kolom.left() + padX, w = kolom.width() - 2 * padX;
    qreal y = kolom.top() + padY;
    const QFont judulF = k.font(8.5, true);
    k.teks(QRectF(x, y, w, k.tinggi(judulF)), kata(t).judulSyarat, judulF, Qt::AlignLeft | Qt::AlignVCenter);
    y += k.tinggi(judulF) + 5;
    const QStringList &s = syarat(t);
    // Covers entries 0 to 6 as clauses 1 to 7. In the KWL letter clauses 1, 3, 5 and 6 end with a
    // tick box.
    for (int i = 0; i < 7; ++i) {
        const bool kotak = kwl && (i == 0 || i == 2 || i == 4 || i == 5);
        y += butir(k, x, y, w, i + 1, kwl ? Paragraf{s.at(i), {}} : Paragraf::dari(s.at(i)), kotak);
    }
    y += butir(k, x, y, w, 8, Paragraf{QStringLiteral("Pembayaran :"), {}}, false, subPembayaran(d));
    // Entry 7 is printed as number 9, behind the payment clause that has no entry in the list.
    y += butir(k, x, y, w, 9, kwl ? Paragraf{s.at(7), {}} : Paragraf::dari(s.at(7)), false);
    if (kwl) {
        y += 10;
        y += k.paragraf(x, y, w, Paragraf{penutupKwl(), {}}, k.font(8), Qt::AlignJustify);
    }

    // The buyer's signature at the foot of the column.
    const QFont tebal = k.font(8, true), materai = k.font(7.5);
    const qreal hT = k.tinggi(tebal), hM = k.tinggi(materai);
    // Worked upwards from the foot: yBawah is the top of the line being drawn, and each step
    // subtracts a 16 pt gap plus the height of the next line. The name is therefore drawn first
    // although it stands lowest, and a line added between them must move yBawah in the same way.
    qreal yBawah = kolom.bottom() - padY - 6 - hT;
    k.teks(QRectF(x, yBawah, w, hT), QStringLiteral("( ") + d.s("cus_nm") + QStringLiteral(" )"), tebal,
           Qt::AlignCenter);
    yBawah -= 16 + hM;
    k.teks(QRectF(x, yBawah, w, hM), QStringLiteral("Materai 10.000,-"), materai, Qt::AlignCenter,
           QColor(0x61, 0x61, 0x61));
    yBawah -= 16 + hT;
    k.teks(QRectF(x, yBawah, w, hT), QStringLiteral("Pemesan"), tebal, Qt::AlignCenter);
}

// Places the upper blocks from the top and the costs block against the foot, then fits the
// schedule into what remains. The schedule comes last because its room is known only once both
// neighbours have their heights.
void kolomKiri(Kanvas &k, const DataSpr &d, const QRectF &kolom)
{
    const qreal x = kolom.left(), w = kolom.width();
    qreal y = kolom.top();
    y += blokPembeli(k, d, x, y, w);
    k.garisH(x, x + w, y, garisTipis);
    y += blokPesanan(k, d, x, y, w);
    y += blokUnit(k, d, x, y, w);
    k.garisH(x, x + w, y, garisTipis);

    // The costs block sits at the foot; the schedule takes what is between.
    const bool ukurSemula = k.ukur;
    // The flag belongs to the shared canvas: left on, everything drawn later on this page would be
    // missing. The earlier value is put back instead of false, so a caller that is itself
    // measuring stays in that mode.
    k.ukur = true;
    const qreal hBiaya = blokBiaya(k, d, x, 0, w);
    k.ukur = ukurSemula;
    const qreal yBiaya = kolom.bottom() - hBiaya;
    k.garisH(x, x + w, yBiaya, garisTipis);
    blokBiaya(k, d, x, yBiaya, w);

    const QFont judulF = k.font(8.5, true);
    const qreal hJudul = k.tinggi(judulF);
    k.teks(QRectF(x + padX, y + padY, w - 2 * padX, hJudul), QStringLiteral("II.  Jadwal/Termin Pembayaran"), judulF,
           Qt::AlignLeft | Qt::AlignVCenter);
    const qreal yTabel = y + padY + hJudul + 5;
    // Kept in a variable because jadwal() reads and sorts the booking again on every call, and the
    // measured table and the drawn one must be the same.
    const QList<BarisJadwalSpr> jadwal = d.jadwal();
    k.ukur = true;
    const qreal hTabel = tabelJadwal(k, 0, 0, w - 2 * padX, jadwal);
    k.ukur = ukurSemula;
    // A long schedule is set smaller so that it stays above the costs block.
    const qreal ruang = yBiaya - padY - yTabel;
    // A table that fits is drawn at full size. Without any room the scale would be zero or
    // negative, so the table is drawn unscaled in that case as well.
    if (hTabel <= ruang || ruang <= 0) {
        tabelJadwal(k, x + padX, yTabel, w - 2 * padX, jadwal);
        return;
    }
    const qreal skala = ruang / hTabel;
    QPainter &p = k.painter();
    p.save();
    // Moving the origin before scaling keeps the top-left corner of the table at its place, which
    // is why the table is then drawn at 0, 0. The scale is the same in both directions, so a table
    // at 0.75 is also a quarter narrower and leaves space at its right.
    p.translate(x + padX, yTabel);
    p.scale(skala, skala);
    tabelJadwal(k, 0, 0, w - 2 * padX, jadwal);
    // The right column is drawn next with the same painter and would otherwise inherit the shift
    // and the scale.
    p.restore();
}

} // namespace

// Works from the outside in: heading, frame, signature row at the foot, and then the two columns
// in the space between. The columns get their final rectangles up front, since both place content
// against their bottom edge.
void halaman1(Kanvas &k, const DataSpr &d, const std::optional<QImage> &gambar)
{
    qreal y = 0;
    // Title and logo share one 46 pt band: the title sits at its bottom across the full width, the
    // logo in the top 30 pt at the right, and y moves on after both.
    k.teks(QRectF(0, y, lebarIsi, 46), QStringLiteral("SURAT PESANAN DAN KONFIRMASI PEMBELIAN"), k.font(13, true),
           Qt::AlignHCenter | Qt::AlignBottom);
    logo(k, QRectF(lebarIsi - 150, y, 150, 30), d, gambar);
    y += 46 + 10;
    const QFont tebal = k.font(8.5, true);
    const qreal h = k.tinggi(tebal);
    // Date and number use the same full-width box, one aligned left and the other right. Without a
    // booking date nothing follows the colon.
    k.teks(QRectF(0, y, lebarIsi, h), QStringLiteral("Tanggal : ") + tglSpr(d.t()), tebal,
           Qt::AlignLeft | Qt::AlignVCenter);
    k.teks(QRectF(0, y, lebarIsi, h), QStringLiteral("Nomor : ") + d.nomor(), tebal, Qt::AlignRight | Qt::AlignVCenter);
    y += h + 3;

    // Takes all the height left under the heading, so its bottom lies at the lower margin, 781.89
    // pt down, whatever the heading measures.
    const QRectF badan(0, y, lebarIsi, tinggiIsi - y);
    k.bingkai(badan, 0.9);
    constexpr qreal ruangTtd = 62;
    // 62 pt to sign in plus the 18 pt title band that tandaTangan expects within its height: the
    // row is 80 pt high and starts at 701.89.
    const qreal yTtd = badan.bottom() - ruangTtd - 18;
    k.garisH(badan.left(), badan.right(), yTtd, garisTipis);
    tandaTangan(k, QRectF(badan.left(), yTtd, badan.width(), badan.bottom() - yTtd),
                {{QStringLiteral("WIRANIAGA/SALES"), QString()},
                 {QStringLiteral("MARKETING"), d.s("mrk_nm")},
                 {QStringLiteral("KEUANGAN"), QString()},
                 {QStringLiteral("PIMPINAN"), QString()}});
    // 49 percent of 527.28 is about 258 pt for the left column, which leaves about 269 pt for the
    // clauses.
    const qreal wKiri = badan.width() * 49 / 100;
    k.garisV(badan.left() + wKiri, badan.top(), yTtd, garisTipis);
    // Both columns end at yTtd, not at the foot of the frame, so the costs block and the buyer's
    // signature rest on the rule above the signature row.
    kolomKiri(k, d, QRectF(badan.left(), badan.top(), wKiri, yTtd - badan.top()));
    kolomKanan(k, d, QRectF(badan.left() + wKiri, badan.top(), badan.width() - wKiri, yTtd - badan.top()));
}

} // namespace lotwise::spr
