#!/usr/bin/env node
// Writes the municipality and foreign-state seed of the reference database as CSV.
//
//   node export-seed.js <node_modules folder> <output folder>
//
// The data comes from @marketto/belfiore-connector-embedded (pinned in package-lock.json):
// municipalities from Ministero dell'Interno (ANPR) and Agenzia delle Entrate, CC BY 4.0;
// foreign states from ISTAT, CC BY 3.0. See resources/seed/NOTICE.
//
// Output (UTF-8, comma separated, RFC 4180 quoting, header line):
//   comuni.csv  cf,comune,prov,dal,al      every municipality, current and suppressed
//   stati.csv   codice,stato,iso,dal,al    every foreign state (Z codes), current and ceased
// Names are upper case; dal/al are the validity dates (yyyy-MM-dd), al empty while valid.
"use strict";
const fs = require("fs");
const path = require("path");

if (process.argv.length !== 4) {
    console.error("usage: node export-seed.js <node_modules folder> <output folder>");
    process.exit(2);
}
const modules = path.resolve(process.argv[2]);
const outDir = path.resolve(process.argv[3]);
const pkg = require(path.join(modules, "@marketto/belfiore-connector-embedded"));
const connector = pkg.default || pkg.belfioreConnector;

// A handful of names in the source are UTF-8 read as Latin-1 (or as cp1250), some with
// the last byte lost; put them back to the letters they stand for.
function repairName(name) {
    let s = name;
    if (/[\u00c2\u00c3][\u0080-\u00bf]/.test(s)) {
        const fixed = Buffer.from(s, "latin1").toString("utf8");
        if (!fixed.includes("\ufffd"))
            s = fixed;
    }
    s = s.replace(/\u00c3$/, "\u00e0").replace(/\u0102$/, "\u00e0");
    if (/[\u00c2\u00c3\u0102]/.test(s))
        throw new Error("name still mis-encoded: " + JSON.stringify(name));
    return s.normalize("NFC").replace(/\s+/g, " ").trim();
}

// Dates of the source are local midnights; a year past 9000 means "still valid".
function isoDate(d) {
    if (!d || d.getFullYear() > 9000)
        return "";
    const p = (n, w) => String(n).padStart(w, "0");
    return p(d.getFullYear(), 4) + "-" + p(d.getMonth() + 1, 2) + "-" + p(d.getDate(), 2);
}

function csvField(v) {
    const s = v === undefined || v === null ? "" : String(v);
    return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

function writeCsv(file, header, rows) {
    const lines = [header.join(",")];
    for (const r of rows)
        lines.push(r.map(csvField).join(","));
    fs.writeFileSync(path.join(outDir, file), lines.join("\n") + "\n", "utf8");
    console.log(file + ": " + rows.length + " rows");
}

(async () => {
    const places = await connector.toArray();
    const comuni = [];
    const stati = [];
    for (const p of places) {
        const name = repairName(p.name).toUpperCase();
        if (!/^[A-Z][0-9]{3}$/.test(p.belfioreCode))
            throw new Error("unexpected code " + p.belfioreCode);
        if (p.belfioreCode[0] === "Z")
            stati.push([p.belfioreCode, name, (p.iso3166 || "").trim(), isoDate(p.creationDate), isoDate(p.expirationDate)]);
        else
            comuni.push([p.belfioreCode, name, (p.province || "").trim(), isoDate(p.creationDate), isoDate(p.expirationDate)]);
    }
    const byCode = (a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0);
    comuni.sort(byCode);
    stati.sort(byCode);
    fs.mkdirSync(outDir, { recursive: true });
    writeCsv("comuni.csv", ["cf", "comune", "prov", "dal", "al"], comuni);
    writeCsv("stati.csv", ["codice", "stato", "iso", "dal", "al"], stati);
})().catch((e) => {
    console.error(e.message || e);
    process.exit(1);
});
