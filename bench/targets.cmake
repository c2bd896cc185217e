bp_bench(bench_engine DEPS platform_engine)
