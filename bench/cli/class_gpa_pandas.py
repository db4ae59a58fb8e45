#!/usr/bin/python3
"""The script a class adviser would write instead of gpa-calculator calc:
read the export, turn grades into grade points, weighted mean per student.

    class_gpa_pandas.py grades.csv
"""
import sys

import pandas as pd

WORDS = {"优秀": 4.0, "良好": 3.0, "中等": 2.0, "及格": 1.0, "不及格": 0.0,
         "优": 4.0, "良": 3.0, "中": 2.0, "及": 1.0, "不及": 0.0}
EDGES = [0, 60, 64, 66, 68, 72, 75, 78, 82, 85, 90, 100.0001]
POINTS = [0.0, 1.0, 1.5, 1.7, 2.0, 2.3, 2.7, 3.0, 3.3, 3.7, 4.0]

df = pd.read_csv(sys.argv[1], dtype={"学号": str, "成绩": str})
score = pd.to_numeric(df["成绩"], errors="coerce")
point = pd.cut(score, bins=EDGES, labels=POINTS, right=False, ordered=False).astype(float)
df["point"] = point.fillna(df["成绩"].map(WORDS))
df["weighted"] = df["point"] * df["学分"]
by_student = df.groupby("学号", sort=False)
gpa = by_student["weighted"].sum() / by_student["学分"].sum()
gpa.map("{:.3f}".format).to_csv(sys.stdout, header=["average"])
