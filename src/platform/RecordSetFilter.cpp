/*
 * Compiles a record set's filter text into a tree of FilterExpression nodes that are then tested
 * row by row. Lexer holds only the current token and reads the next one on demand. Parser pulls
 * tokens by recursive descent, with OR binding loosest, then AND, then NOT, then single
 * conditions. Field names are resolved to indexes, and constants are converted to their field's
 * type, once while parsing, so matches() only reads row values and compares them. Any lexing or
 * parsing error throws EDatabaseError through fail.
 */
#include "platform/RecordSetFilter.h"

#include <vector>

#include "platform/Exceptions.h"
#include "platform/Value.h"

namespace plat {

namespace {

// Every lexing and parsing error leaves through here as EDatabaseError; being noreturn lets
// operand() end with a call to it and no return.
[[noreturn]] void fail(const QString& text) {
    throw EDatabaseError(text);
}

struct Token {
    enum Kind { End, Name, Number, String, Symbol } kind = End;
    QString text;
};

class Lexer {
public:
    // The first token is read here, so peek() is valid at once and a bad first token throws from
    // the constructor.
    explicit Lexer(const QString& text) : s_(text) { advance(); }
    const Token& peek() const { return tok_; }
    Token take() {
        Token t = tok_;
        advance();
        return t;
    }
    // Keywords are Name tokens compared without case, so "or", "Or" and "OR" all match.
    bool isWord(const char* word) const {
        return tok_.kind == Token::Name &&
               tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* sym) const {
        return tok_.kind == Token::Symbol && tok_.text == QLatin1String(sym);
    }
    QString describe() const {
        return tok_.kind == Token::End ? QStringLiteral("end of expression")
                                       : QStringLiteral("'%1'").arg(tok_.text);
    }

private:
    // Skips blanks, then picks the token kind by its first character: a letter or underscore gives
    // a name, '[' a bracketed name, a digit (or '-' or '.' before a digit) a number, a quote a
    // string, and anything else a symbol.
    void advance() {
        const int n = int(s_.size());
        while (i_ < n && s_[i_].isSpace()) ++i_;
        tok_ = Token();
        if (i_ >= n) return;
        const QChar c = s_[i_];
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = i_;
            while (i_ < n && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_') ||
                              s_[i_] == QLatin1Char('$')))
                ++i_;
            tok_ = {Token::Name, s_.mid(start, i_ - start)};
        } else if (c == QLatin1Char('[')) {
            // Everything up to the next ']' is the name, blanks included: "[DATA VENC]" gives DATA
            // VENC.
            const int end = int(s_.indexOf(QLatin1Char(']'), i_ + 1));
            if (end < 0) fail(QStringLiteral("Unterminated field name"));
            tok_ = {Token::Name, s_.mid(i_ + 1, end - i_ - 1)};
            i_ = end + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i_ + 1 < n &&
                                   s_[i_ + 1].isDigit())) {
            const int start = i_++;
            while (i_ < n && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.'))) ++i_;
            tok_ = {Token::Number, s_.mid(start, i_ - start)};
        } else if (c == QLatin1Char('\'')) {
            QString text;
            ++i_;
            for (;;) {
                if (i_ >= n) fail(QStringLiteral("Unterminated string constant"));
                if (s_[i_] == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote: 'D''AVILA' gives D'AVILA.
                    if (i_ + 1 < n && s_[i_ + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                text += s_[i_++];
            }
            tok_ = {Token::String, text};
        } else {
            // Two-character operators are tried first, so "<=" is not read as "<" then "=".
            static const char* const twoChar[] = {"<>", "<=", ">="};
            for (const char* sym : twoChar)
                if (s_.mid(i_, 2) == QLatin1String(sym)) {
                    tok_ = {Token::Symbol, QLatin1String(sym)};
                    i_ += 2;
                    return;
                }
            if (QStringLiteral("=<>(),").contains(c)) {
                tok_ = {Token::Symbol, QString(c)};
                ++i_;
                return;
            }
            fail(QStringLiteral("Invalid filter expression character: '%1'").arg(c));
        }
    }

    QString s_;
    int i_ = 0;
    Token tok_;
};

// An operand: a field of the row or a constant.
struct Operand {
    // A field of 0 or more means a row column; otherwise constant holds the value. A NULL literal
    // has neither, and the parser turns it into an IsNull test.
    int field = -1;
    QVariant constant;
    bool isNullLiteral = false;
    QVariant value(const RecordSet::Row& row) const {
        return field >= 0 ? row.cur[field] : constant;
    }
};

class Not : public FilterExpression {
public:
    explicit Not(std::shared_ptr<const FilterExpression> e) : e_(std::move(e)) {}
    // A comparison with null is false, so NOT (VALOR > 10) matches rows where VALOR is null.
    bool matches(const RecordSet::Row& row) const override { return !e_->matches(row); }

private:
    std::shared_ptr<const FilterExpression> e_;
};

class Junction : public FilterExpression {
public:
    Junction(bool isAnd, std::shared_ptr<const FilterExpression> a,
             std::shared_ptr<const FilterExpression> b)
        : and_(isAnd), a_(std::move(a)), b_(std::move(b)) {}
    bool matches(const RecordSet::Row& row) const override {
        return and_ ? a_->matches(row) && b_->matches(row) : a_->matches(row) || b_->matches(row);
    }

private:
    bool and_;
    std::shared_ptr<const FilterExpression> a_, b_;
};

class IsNull : public FilterExpression {
public:
    IsNull(Operand o, bool negated) : o_(std::move(o)), negated_(negated) {}
    bool matches(const RecordSet::Row& row) const override {
        return o_.value(row).isNull() != negated_;
    }

private:
    Operand o_;
    bool negated_;
};

class Comparison : public FilterExpression {
public:
    Comparison(Operand a, QString op, Operand b)
        : a_(std::move(a)), op_(std::move(op)), b_(std::move(b)) {}
    bool matches(const RecordSet::Row& row) const override {
        const QVariant& x = a_.value(row);
        const QVariant& y = b_.value(row);
        // A null on either side makes every operator false, "<>" included: a null VALOR matches
        // neither VALOR = 1 nor VALOR <> 1.
        if (x.isNull() || y.isNull()) return false;
        const int c = compareFieldValues(x, y);
        if (op_ == QLatin1String("=")) return c == 0;
        if (op_ == QLatin1String("<>")) return c != 0;
        if (op_ == QLatin1String("<")) return c < 0;
        if (op_ == QLatin1String(">")) return c > 0;
        if (op_ == QLatin1String("<=")) return c <= 0;
        // Only the six comparison symbols reach here, so what remains is ">=".
        return c >= 0;
    }

private:
    Operand a_;
    QString op_;
    Operand b_;
};

class InList : public FilterExpression {
public:
    InList(Operand o, std::vector<Operand> list) : o_(std::move(o)), list_(std::move(list)) {}
    bool matches(const RecordSet::Row& row) const override {
        const QVariant& x = o_.value(row);
        // Null list entries are skipped, so X IN (NULL, 1) behaves like X IN (1).
        if (x.isNull()) return false;
        for (const Operand& e : list_) {
            const QVariant& y = e.value(row);
            if (!y.isNull() && compareFieldValues(x, y) == 0) return true;
        }
        return false;
    }

private:
    Operand o_;
    std::vector<Operand> list_;
};

class Parser {
public:
    Parser(const QString& text, RecordSet& rs) : lex_(text), rs_(rs) {}

    // Leftover tokens fail here: in "A = 1 B = 2" parsing stops after the first condition and "B"
    // remains.
    std::shared_ptr<const FilterExpression> parse() {
        auto e = orExpr();
        if (lex_.peek().kind != Token::End)
            fail(QStringLiteral("Filter expression incorrectly terminated"));
        return e;
    }

private:
    // Left-associative: A OR B OR C builds Junction(Junction(A, B), C). Since each side is an
    // andExpr, A OR B AND C means A OR (B AND C).
    std::shared_ptr<const FilterExpression> orExpr() {
        auto e = andExpr();
        while (lex_.isWord("OR")) {
            lex_.take();
            e = std::make_shared<Junction>(false, e, andExpr());
        }
        return e;
    }
    std::shared_ptr<const FilterExpression> andExpr() {
        auto e = notExpr();
        while (lex_.isWord("AND")) {
            lex_.take();
            e = std::make_shared<Junction>(true, e, notExpr());
        }
        return e;
    }
    // NOT binds tighter than AND, so NOT A AND B is (NOT A) AND B; the recursion also accepts NOT
    // NOT X.
    std::shared_ptr<const FilterExpression> notExpr() {
        if (lex_.isWord("NOT")) {
            lex_.take();
            return std::make_shared<Not>(notExpr());
        }
        return condition();
    }
    std::shared_ptr<const FilterExpression> condition() {
        if (lex_.isSymbol("(")) {
            lex_.take();
            auto e = orExpr();
            expect(")");
            return e;
        }
        Operand a = operand();
        if (lex_.isWord("IS")) {
            lex_.take();
            bool negated = false;
            if (lex_.isWord("NOT")) {
                lex_.take();
                negated = true;
            }
            if (!lex_.isWord("NULL"))
                fail(QStringLiteral("NULL expected but %1 found").arg(lex_.describe()));
            lex_.take();
            return std::make_shared<IsNull>(a, negated);
        }
        if (lex_.isWord("IN")) {
            lex_.take();
            expect("(");
            std::vector<Operand> list;
            for (;;) {
                // Each entry is typed against the left operand, so in EMPRESA IN (1, 2) both
                // numbers take EMPRESA's type.
                list.push_back(typed(operand(), a));
                if (lex_.isSymbol(",")) {
                    lex_.take();
                    continue;
                }
                break;
            }
            expect(")");
            return std::make_shared<InList>(a, std::move(list));
        }
        // After the first operand only a comparison symbol may follow; a name, number, string,
        // parenthesis or comma here is an error.
        if (lex_.peek().kind != Token::Symbol || lex_.isSymbol("(") || lex_.isSymbol(")") ||
            lex_.isSymbol(","))
            fail(QStringLiteral("Operator expected but %1 found").arg(lex_.describe()));
        const QString op = lex_.take().text;
        Operand b = operand();
        // = NULL and <> NULL turn into null tests on the other side: NOME <> NULL becomes a
        // negated IsNull on NOME.
        if (a.isNullLiteral || b.isNullLiteral) {
            if (op != QLatin1String("=") && op != QLatin1String("<>"))
                fail(QStringLiteral("Type mismatch in expression"));
            return std::make_shared<IsNull>(a.isNullLiteral ? b : a, op == QLatin1String("<>"));
        }
        // A side is converted only when it is a constant and the other side is a field, so at most
        // one of these two lines changes anything: in VALOR >= '10' the second converts '10'.
        a = typed(a, b);
        b = typed(b, a);
        return std::make_shared<Comparison>(a, op, b);
    }
    Operand operand() {
        const Token t = lex_.take();
        Operand o;
        switch (t.kind) {
            case Token::Name:
                if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                    o.isNullLiteral = true;
                    return o;
                }
                o.field = rs_.fieldByName(t.text).index();
                return o;
            case Token::Number: {
                bool ok = false;
                // Integer text becomes a qlonglong; text that toLongLong rejects, such as 10.5, is
                // read as a double.
                const qlonglong n = t.text.toLongLong(&ok);
                o.constant = ok ? QVariant(n) : QVariant(t.text.toDouble());
                return o;
            }
            case Token::String:
                o.constant = t.text;
                return o;
            default:
                break;
        }
        fail(QStringLiteral("Expression expected but %1 found")
                 .arg(t.kind == Token::End ? QStringLiteral("end of expression")
                                           : QStringLiteral("'%1'").arg(t.text)));
    }
    // A constant takes the type of the field it is compared with.
    Operand typed(Operand constant, const Operand& other) {
        // Only a constant meeting a field is converted; fields, NULL literals and constants beside
        // other constants pass through unchanged.
        if (constant.field >= 0 || other.field < 0 || constant.isNullLiteral) return constant;
        const FieldDef& def = rs_.fieldDefs()[other.field];
        if (def.type == FieldType::String || def.type == FieldType::Memo) {
            // Not cut at the field's size: a longer text matches nothing.
            constant.constant = fieldText(constant.constant);
            return constant;
        }
        try {
            // A plat::Exception from the conversion becomes one message, so a text that cannot
            // take the field's type reports a type mismatch.
            constant.constant = coerceToField(def, constant.constant);
        } catch (const Exception&) {
            fail(QStringLiteral("Type mismatch in expression"));
        }
        return constant;
    }
    void expect(const char* sym) {
        if (!lex_.isSymbol(sym))
            fail(QStringLiteral("'%1' expected but %2 found")
                     .arg(QLatin1String(sym), lex_.describe()));
        lex_.take();
    }

    Lexer lex_;
    RecordSet& rs_;
};

}  // namespace

std::shared_ptr<const FilterExpression> FilterExpression::parse(const QString& text,
                                                                RecordSet& rs) {
    // The returned tree holds field indexes and constants but no reference to rs.
    return Parser(text, rs).parse();
}

}  // namespace plat
