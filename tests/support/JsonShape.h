/*
 * Checks a JSON text against a shape that is itself JSON, by parsing both and walking them
 * together from the root "$". The path grows as the walk descends, e.g. "$.items[2].name", so a
 * message points at the exact place. The recursive private fault() stops at the first mismatch and
 * returns only that one. The public fault() hands the result to tests as std::string, and an empty
 * result means the value fits.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <string>

namespace k417::test {

// What a script may rely on in a JSON object: a shape written as JSON whose leaves name the
// types a value may have ("string", "number", "integer", "bool", "null", joined with "|"),
// whose objects name exactly the keys there are, and whose arrays hold the shape of every
// element. fault() names the first place that differs; empty when the value fits.
class JsonShape {
  public:
    static std::string fault(const QByteArray& json, const char* shape) {
        return faultText(json, shape).toStdString();
    }

  private:
    // The same error object serves both parses. The value is checked first, so a broken value
    // reports "not JSON" even when the shape is broken too.
    static QString faultText(const QByteArray& json, const char* shape) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError) {
            return QStringLiteral("not JSON: ") + error.errorString();
        }
        const QJsonDocument want = QJsonDocument::fromJson(shape, &error);
        if (error.error != QJsonParseError::NoError) {
            return QStringLiteral("bad shape: ") + error.errorString();
        }
        // The walk starts with the root path "$". Each object key appends ".key" to it, and each
        // array element appends "[i]".
        return fault(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()),
                     want.isObject() ? QJsonValue(want.object()) : QJsonValue(want.array()),
                     QStringLiteral("$"));
    }

    // Each call tests one type name from a shape leaf.
    static bool is(const QJsonValue& v, const QString& type) {
        if (type == QLatin1String("string")) {
            return v.isString();
        }
        if (type == QLatin1String("number")) {
            return v.isDouble();
        }
        if (type == QLatin1String("integer")) {
            // QJsonValue keeps every number as a double, so "integer" means a double with no
            // fractional part: 3.0 passes and 3.5 fails.
            return v.isDouble() && std::floor(v.toDouble()) == v.toDouble();
        }
        if (type == QLatin1String("bool")) {
            return v.isBool();
        }
        // A name that is none of the five matches nothing. A misspelt type in the shape therefore
        // rejects every value.
        return type == QLatin1String("null") && v.isNull();
    }

    static QString fault(const QJsonValue& v, const QJsonValue& shape, const QString& at) {
        if (shape.isString()) {
            // The alternatives of a leaf such as "string|null" are tried in turn, and the first
            // match accepts the value.
            for (const QString& type : shape.toString().split(QLatin1Char('|'))) {
                if (is(v, type)) {
                    return QString();
                }
            }
            return at + QStringLiteral(" is not ") + shape.toString();
        }
        if (shape.isArray()) {
            if (!v.isArray()) {
                return at + QStringLiteral(" is not an array");
            }
            const QJsonArray a = v.toArray();
            // Every element is checked against the shape array's first element. An empty value
            // array has nothing to check and fits.
            for (int i = 0; i < a.size(); ++i) {
                const QString f =
                    fault(a[i], shape.toArray().first(), at + QStringLiteral("[%1]").arg(i));
                if (!f.isEmpty()) {
                    return f;
                }
            }
            return QString();
        }
        if (!v.isObject()) {
            return at + QStringLiteral(" is not an object");
        }
        const QJsonObject o = v.toObject();
        const QJsonObject s = shape.toObject();
        // Extra keys are reported before missing ones. For example, {"a":1,"z":2} against
        // {"a":"number","b":"string"} gives "$.z is not in the shape", not "$.b is missing".
        for (const QString& key : o.keys()) {
            if (!s.contains(key)) {
                return at + QLatin1Char('.') + key + QStringLiteral(" is not in the shape");
            }
        }
        // Every key named in the shape must be present, and its value is checked recursively.
        for (const QString& key : s.keys()) {
            if (!o.contains(key)) {
                return at + QLatin1Char('.') + key + QStringLiteral(" is missing");
            }
            const QString f = fault(o[key], s[key], at + QLatin1Char('.') + key);
            if (!f.isEmpty()) {
                return f;
            }
        }
        return QString();
    }
};

}  // namespace k417::test
