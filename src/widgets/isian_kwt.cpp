#include "widgets/isian_kwt.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "models/penjualan.h"
#include "services/auth_service.h"

namespace lotwise {

IsianKwt::IsianKwt(TeksIsian &teks, HasilBersama<FormatKwt> format, HasilBersama<QStringList> dipakai, QDate tanggal,
                   bool aktif, QWidget *parent)
    : QWidget(parent)
    , _sumber(&teks)
    , _tanggal(tanggal)
    , _aktif(aktif)
{
    Q_UNUSED(format);
    Q_UNUSED(dipakai);
    setObjectName(QStringLiteral("isianKwt"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    _edit = new QLineEdit(this);
    _edit->setText(teks.teks());
    _edit->setEnabled(aktif);
    v->addWidget(_edit);
    setFocusProxy(_edit);
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString &t) { _diketik(t); });
    _kunciDengar = teks.dengar([this] {
        if (!_menulis && _edit->text() != _sumber->teks())
            _edit->setText(_sumber->teks());
    });
}

IsianKwt::~IsianKwt()
{
    _sumber->berhentiDengar(_kunciDengar);
}

void IsianKwt::setTanggal(const QDate &tanggal)
{
    _tanggal = tanggal;
}

void IsianKwt::setAktif(bool aktif)
{
    _aktif = aktif;
    _edit->setEnabled(aktif);
}

QString IsianKwt::hint() const
{
    return QStringLiteral("mis. 3849");
}

QString IsianKwt::keterangan() const
{
    return QString();
}

bool IsianKwt::keteranganTegas() const
{
    return false;
}

bool IsianKwt::tombolTampil() const
{
    return false;
}

void IsianKwt::pakaiBerikutnya() {}

QSize IsianKwt::sizeHint() const
{
    return QWidget::sizeHint();
}

QSize IsianKwt::minimumSizeHint() const
{
    return QWidget::minimumSizeHint();
}

void IsianKwt::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
}

void IsianKwt::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
}

QCoro::Task<void> IsianKwt::_muat(HasilBersama<FormatKwt> format, HasilBersama<QStringList> dipakai)
{
    Q_UNUSED(format);
    Q_UNUSED(dipakai);
    co_return;
}

void IsianKwt::_diketik(const QString &teks)
{
    _menulis = true;
    _sumber->setTeks(teks);
    _menulis = false;
}

void IsianKwt::_segarkan() {}
void IsianKwt::_terapkanGaya() {}
void IsianKwt::_letakkan() {}

FormatKwt formatKwtUntuk(const std::optional<Proyek> &proyek)
{
    Q_UNUSED(proyek);
    return FormatKwt::bawaan();
}

QCoro::Task<FormatKwt> formatKwtProyek(const UserSession &session, QString proyekId)
{
    Q_UNUSED(session);
    Q_UNUSED(proyekId);
    co_return FormatKwt::bawaan();
}

} // namespace lotwise
