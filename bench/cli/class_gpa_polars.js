#!/usr/bin/env node
// The pandas script's computation in Polars, through its npm package: read
// the export, turn grades into grade points, weighted mean per student.
//
//     NODE_PATH=BUILD_DIR/bench/cli/node/node_modules node class_gpa_polars.js grades.csv
"use strict";
const pl = require("nodejs-polars");

const WORDS = { 优秀: 4.0, 良好: 3.0, 中等: 2.0, 及格: 1.0, 不及格: 0.0,
                优: 4.0, 良: 3.0, 中: 2.0, 及: 1.0, 不及: 0.0 };
const EDGES = [0, 60, 64, 66, 68, 72, 75, 78, 82, 85, 90, 100.0001];
const POINTS = [0.0, 1.0, 1.5, 1.7, 2.0, 2.3, 2.7, 3.0, 3.3, 3.7, 4.0];

const grade = pl.col("成绩");
const score = grade.cast(pl.Float64, false);
let point = pl.when(pl.lit(false)).then(pl.lit(null));
for (let i = 0; i < POINTS.length; ++i) {
  point = point.when(score.gtEq(EDGES[i]).and(score.lt(EDGES[i + 1]))).then(pl.lit(POINTS[i]));
}
for (const [word, value] of Object.entries(WORDS)) {
  point = point.when(score.isNull().and(grade.eq(pl.lit(word)))).then(pl.lit(value));
}
point = point.otherwise(pl.lit(null));

const averages = pl
  .scanCSV(process.argv[2], { schemaOverrides: { 学号: pl.Utf8, 成绩: pl.Utf8, 学分: pl.Float64 } })
  .select(pl.col("学号"), pl.col("学分"), point.alias("point"))
  .groupBy("学号", { maintainOrder: true })
  .agg(pl.col("point").mul(pl.col("学分")).sum().div(pl.col("学分").sum()).alias("average"))
  .collectSync();

const ids = averages.getColumn("学号").toArray();
const values = averages.getColumn("average").toArray();
const lines = ["学号,average"];
for (let i = 0; i < ids.length; ++i) lines.push(`${ids[i]},${values[i].toFixed(3)}`);
process.stdout.write(lines.join("\n") + "\n");
