/*
 * Builds and runs the printed transfer term of one authorization. transferTerm assembles a
 * Template from kMain, which selects the authorization by :UM, and a nested query listing that
 * authorization's history rows of movable assets or real estate. It lays out five bands in
 * millimetres: page header, detail body, one sub-detail line per asset, summary closing block and
 * page footer. termInputs gathers the header and footer texts from the frame inputs, profile and
 * session. A beforePrint hook on the detail band fills the place-and-date line. runTerm opens the
 * report with the number, warns when opening fails or no row returns, and otherwise previews it.
 */
#include "transfers/transfer_term.h"

#include "core/messages.h"
#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "reports/report_runner.h"
#include "reports/standard_frame.h"
#include "util/routines.h"

namespace transfers {

using namespace rpt;

namespace {

// Band heights and the columns of the asset list, in mm.
constexpr double kHeaderHeight = 29.9;
constexpr double kBodyHeight = 97.9;
constexpr double kLineHeight = 5.3;
constexpr double kClosingHeight = 45.0;
constexpr double kFooterHeight = 2.4;
constexpr double kFrameLeft = 1.3;
constexpr double kFrameWidth = 187.3;
constexpr double kLabelBox = 53.2;
constexpr double kValueBox = 134.4;
constexpr double kRowHeight = 8.7;
// The heading row sits at the bottom of the body band, at 97.9 - 6.6 = 91.3 mm.
constexpr double kHeadingHeight = 6.6;
constexpr double kInset = 0.8; // text inside a frame
constexpr double kSignatureRule = 92.6;

// The body heading row and assetLine both walk kColumns with the same running x, so each caption
// stays above its field.
struct ListColumn {
    const char* caption;
    const char* field;
    double width;
    Qt::Alignment alignment;
    const char* format;
};
const ListColumn kColumns[] = {
    {"REGISTRO", "I_REGISTRO", 26.5, Qt::AlignHCenter, "000000"},
    {"ESPECIFICAÇÃO DO BEM", "BEM", 119.9, Qt::AlignLeft, ""},
    {"NÚMERO DO TOMBAMENTO", "TOMBAMENTO", 41.8, Qt::AlignHCenter, ""},
};

// Same joins as the registry search, restricted to the one authorization named by :UM.
const QString kMain = QStringLiteral(
    "SELECT A.I_AUTORIZACAO, A.D_DATA, A.IDDEPARTAMENTO_DE, A.IDDEPARTAMENTO_PARA, "
    "A.IDRESPONSAVEL, B.DEPARTAMENTO AS DEPARTAMENTO_SAIDA, C.DEPARTAMENTO AS "
    "DEPARTAMENTO_ENTRADA, D.RESPONSAVEL FROM AUTORIZACOES_TRANSF A LEFT JOIN DEPARTAMENTOS B "
    "ON A.IDDEPARTAMENTO_DE = B.IDDEPARTAMENTO LEFT JOIN DEPARTAMENTOS C ON "
    "A.IDDEPARTAMENTO_PARA = C.IDDEPARTAMENTO LEFT JOIN RESPONSAVEIS D ON A.IDRESPONSAVEL = "
    "D.IDRESPONSAVEL WHERE A.I_AUTORIZACAO=:UM");

// The history rows of one authorization: movable assets or real estate.
QString assetQuery(TermKind kind) {
    // The key column, history table and asset table switch together. For movable assets the query
    // reads "FROM DEPBM_IDA A LEFT JOIN BENSMOVEIS B ON A.IDBEMM = B.IDBEMM". %1 appears twice.
    const bool movable = kind == TermKind::Moveis;
    return QStringLiteral("SELECT A.%1, A.I_REGISTRO, A.IDDEPARTAMENTO, A.D_DATA, "
                          "A.I_AUTORIZACAO, B.BEM, B.TOMBAMENTO, C.DEPARTAMENTO FROM %2 A LEFT "
                          "JOIN %3 B ON A.%1 = B.%1 LEFT JOIN DEPARTAMENTOS C ON "
                          "A.IDDEPARTAMENTO = C.IDDEPARTAMENTO WHERE "
                          "A.I_AUTORIZACAO=:I_AUTORIZACAO ORDER BY A.I_REGISTRO")
        .arg(movable ? QStringLiteral("IDBEMM") : QStringLiteral("IDBEMI"),
             movable ? QStringLiteral("DEPBM_IDA") : QStringLiteral("DEPBI_IDA"),
             movable ? QStringLiteral("BENSMOVEIS") : QStringLiteral("BENSIMOVEIS"));
}

FontSpec arial(double points, bool bold = false) {
    return FontSpec{QStringLiteral("Arial"), points, bold};
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The emblem sits at the left. The three text lines start at x 28.3, just past the picture's right
// edge at 27.7.
Band pageHeader(const TermInputs& in) {
    Band b;
    b.kind = BandKind::PageHeader;
    b.height = kHeaderHeight;
    b.elements << picture(QStringLiteral("Imagem"), QRectF(2.6, 2.4, 25.1, 25.4), kEmblem)
               << label(QStringLiteral("Estado"), QRectF(28.3, 10.1, 160.1, 4.5), arial(10, true),
                        in.state)
               << label(QStringLiteral("EMPRESA"), QRectF(28.3, 14.8, 160.1, 4.5), arial(10, true),
                        in.organization)
               << label(QStringLiteral("Exercicio"), QRectF(28.3, 19.6, 160.1, 4.0), arial(8),
                        in.exercise);
    return b;
}

// A frame with a text inside it, left or centred, vertically centred.
QList<Element> framedText(const QRectF& box, const FontSpec& font, const QString& text,
                          Qt::Alignment alignment = Qt::AlignLeft) {
    // Returns the frame first, then the text inset 0.8 mm on each side so it does not touch the
    // frame lines.
    return {frame(box), label({}, box.adjusted(kInset, 0, -kInset, 0), font, text,
                              alignment | Qt::AlignVCenter)};
}

// A framed row of the body: its label box and the value box with a column of the main row.
QList<Element> framedRow(double top, const char* caption, const char* column) {
    // The value box starts where the label box ends. Its field shows the named column of the main
    // row.
    const QRectF labelBox(kFrameLeft, top, kLabelBox, kRowHeight);
    const QRectF valueBox(kFrameLeft + kLabelBox, top, kValueBox, kRowHeight);
    return framedText(labelBox, arial(8, true), utf8(caption))
           << frame(valueBox)
           << field(QString::fromLatin1(column), valueBox.adjusted(kInset, 0, -kInset, 0), arial(8),
                    Qt::AlignLeft | Qt::AlignVCenter);
}

Band termBody(double width) {
    Band b;
    b.kind = BandKind::Detail;
    b.height = kBodyHeight;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    b.elements << hline(0, 0, width)
               << label(QStringLiteral("Titulo1"), QRectF(0, 4.8, width, 6.0), arial(14, true),
                        utf8("T E R M O   D E   T R A NS F E R Ê N C I A   D E   B E N S"), centred)
               << label(QStringLiteral("Titulo2"), QRectF(0, 11.4, width, 6.0), arial(14, true),
                        utf8("P A T R I M O N I A I S   E N T R E   U N I D A D E S"), centred);

    // The notice: its heading and two notes of two lines each.
    b.elements << frame(QRectF(kFrameLeft, 23.3, kFrameWidth, 34.7))
               << label({}, QRectF(3.0, 24.6, 60, 6.0), arial(14, true), utf8("ATENÇÃO:"));
    const char* const notes[] = {
        " I. Deve ser feita em 3 (três) vias sendo uma para o setor que está cedendo os bens, "
        "uma para o",
        "     setor que está recebendo os bens e a outra para o Setor de Patrimônio da entidade;",
        " II. O Setor de Patrimônio, ao receber a sua via, fará a transferência da carga "
        "patrimonial",
        "     e emitirá novo Termo de Responsabilidade;",
    };
    // Each note's two lines are 4.7 mm apart, and the second note starts 6.9 mm below the end of
    // the first.
    const double noteTops[] = {32.0, 36.7, 43.6, 48.3};
    for (int i = 0; i < 4; ++i)
        b.elements << label({}, QRectF(3.0, noteTops[i], 185.0, 4.7), arial(11), utf8(notes[i]));

    // The rows start at 59.9, 68.6 and 77.3 mm. The last ends at 86.0, before the heading row at
    // 91.3.
    b.elements << framedRow(59.9, "DE :", "DEPARTAMENTO_SAIDA")
               << framedRow(59.9 + kRowHeight, "PARA :", "DEPARTAMENTO_ENTRADA")
               << framedRow(59.9 + 2 * kRowHeight, "TRANSFERÊNCIA AUTORIZADA POR :", "RESPONSAVEL");

    // The heading row of the asset list closes the body, so it prints once.
    double x = kFrameLeft;
    for (const ListColumn& c : kColumns) {
        // Heading boxes start at x 1.3, 27.8 and 147.7, each advanced by the previous column's
        // width.
        b.elements << framedText(QRectF(x, kBodyHeight - kHeadingHeight, c.width, kHeadingHeight),
                                 arial(8, true), utf8(c.caption), c.alignment);
        x += c.width;
    }
    return b;
}

// The sub-detail band prints once per nested row. The "000000" format pads the register number to
// six digits.
Band assetLine() {
    Band b;
    b.kind = BandKind::SubDetail;
    b.height = kLineHeight;
    double x = kFrameLeft;
    for (const ListColumn& c : kColumns) {
        const QRectF box = QRectF(x, 0, c.width, kLineHeight).adjusted(kInset, 0, -kInset, 0);
        b.elements << field(QString::fromLatin1(c.field), box, arial(8),
                            c.alignment | Qt::AlignVCenter, QString::fromLatin1(c.format));
        x += c.width;
    }
    return b;
}

Band closingBlock(double width) {
    Band b;
    b.kind = BandKind::Summary;
    b.height = kClosingHeight;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    // Centres the 92.6 mm signature rule, so a 190 mm printable width puts its left end at 48.7.
    const double ruleLeft = (width - kSignatureRule) / 2;
    b.elements << frame(QRectF(kFrameLeft, 2.0, kFrameWidth, 40.5))
               << label({}, QRectF(3.0, 3.5, 120, 4.0), arial(8, true),
                        utf8("Recebi e conferi o material relacionado acima."))
               << label(QStringLiteral("L_EM"), QRectF(kFrameLeft, 14.0, kFrameWidth, 5.0),
                        arial(9, true), QString(), centred)
               << hline(ruleLeft, 31.0, kSignatureRule)
               << label({}, QRectF(kFrameLeft, 32.5, kFrameWidth, 4.0), arial(8),
                        utf8("ASSINATURA E CARIMBO DA AUTORIDADE RECEBEDORA"), centred);
    return b;
}

Band pageFooter(const TermInputs& in) {
    Band b;
    b.kind = BandKind::PageFooter;
    b.height = kFooterHeight;
    // Stays empty when termInputs found no session user.
    b.elements << label(QStringLiteral("LUsuario"), QRectF(0, 0, 100, kFooterHeight),
                        arial(4, true), in.user);
    return b;
}

} // namespace

TermInputs termInputs() {
    // Header texts come from the shared frame inputs. place joins city and state abbreviation, so
    // a city C in state SS gives "C (SS)".
    const FrameInputs frame = frameInputs({});
    TermInputs in;
    in.state = frame.state;
    in.organization = frame.organization;
    in.exercise = frame.exercise;
    in.place = profile().city + QStringLiteral(" (") + profile().stateAbbreviation + u')';
    // Without a logged-in user (the command-line tool) the footer stays empty.
    if (!session().userCode.isEmpty() || !session().userName.isEmpty())
        in.user = session().userCode + QStringLiteral(" - ") + session().userName;
    return in;
}

QString termTitle(TermKind kind) {
    return QStringLiteral("Termo de Transferência de Bens Patrimoniais entre Unidades - ") +
           (kind == TermKind::Moveis ? QStringLiteral("Móveis") : QStringLiteral("Imóveis"));
}

Template transferTerm(TermKind kind, const TermInputs& in) {
    useEmblem();
    Template t;
    // Each kind gets its own template name.
    t.name = kind == TermKind::Moveis ? QStringLiteral("TFrm_Documento1")
                                      : QStringLiteral("TFrm_Documento2");
    t.orientation = QPageLayout::Portrait;
    t.margins = QMarginsF(10, 10, 10, 10);
    t.sql = kMain;
    // The nested query is linked by I_AUTORIZACAO, the same name as the :I_AUTORIZACAO parameter
    // of assetQuery.
    t.nested = NestedQuery{assetQuery(kind), QStringLiteral("I_AUTORIZACAO")};
    const double width = t.printableWidth();
    // Band order here is header, body, asset line, closing, footer, matching their kinds.
    t.bands << pageHeader(in) << termBody(width) << assetLine() << closingBlock(width)
            << pageFooter(in);
    // The place-and-date line is set when the body prints, from the authorization's date.
    const QString place = in.place;
    // place is copied into the hook because the template outlives the inputs reference. A null or
    // invalid D_DATA prints the place alone.
    t.band(BandKind::Detail)->beforePrint = [place](Run& run) {
        const QDate date = run.value(QStringLiteral("D_DATA")).toDate();
        run.setCaption(QStringLiteral("L_EM"),
                       date.isValid() ? routines::dateInWords(place, date) : place);
    };
    return t;
}

Report termReport(TermKind kind, const TermInputs& inputs) {
    return Report(transferTerm(kind, inputs), termTitle(kind));
}

void runTerm(TermKind kind, const QString& number) {
    // Inputs are read again on each run, so the footer shows the current session user.
    Report term = termReport(kind, termInputs());
    try {
        // Any failure to open shows an error and previews nothing.
        term.open(dmPrincipal->QuillonConnection, number);
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, não foi possível abrir o termo de transferência."),
                    MessageService::Icon::Error);
        return;
    }
    if (term.data().main.rows.isEmpty()) {
        // Deleted meanwhile at another workstation.
        showMessage(QStringLiteral("Atenção, a autorização da transferência %1 não existe mais.")
                        .arg(number.toInt(), 6, 10, QChar(u'0')),
                    MessageService::Icon::Warning);
        return;
    }
    // Only a term with at least one main row reaches the preview.
    previewReport(term);
}

} // namespace transfers
